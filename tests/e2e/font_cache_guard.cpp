// Records the font caches that fontconfig keeps for the whole system and for
// the user, before the end-to-end tests, and compares them after the last:
//
//   font_cache_guard record FILE
//   font_cache_guard compare FILE
//
// The tests run the program under a faked clock; should that clock ever
// reach the caches' stamps, the caches are written again, and every font
// client on the machine rescans its fonts at its next start.
//
// Another end-to-end run on the same machine writes the same caches. When
// one is seen at either end and the caches changed, the comparison decides
// nothing and ends with status 77, which CTest reports as skipped.

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "file_stamps.h"

namespace {

std::vector<std::string> cacheFolders(FcConfig* config) {
    std::vector<std::string> folders;
    FcStrList* list = FcConfigGetCacheDirs(config);
    while (FcChar8* dir = FcStrListNext(list)) folders.emplace_back(reinterpret_cast<const char*>(dir));
    FcStrListDone(list);
    return folders;
}

// Processes of an end-to-end run: the test programs and the program they
// start. At either end of this run none of its own is left.
std::string otherRuns() {
    std::string found;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
        std::ifstream comm(entry.path() / "comm");
        std::string name;
        if (!std::getline(comm, name)) continue;
        if (name == "e2e_tests" || name == "screen_reader_e" || name == "velorina")
            // Appended piece by piece: g++ 12 at -O2 warns falsely (-Wrestrict) on the chain of +.
            found.append(" ").append(entry.path().filename().string()).append(" (").append(name).append(")");
    }
    return found;
}

e2e::Stamps stampsOf(const std::vector<std::string>& folders) {
    e2e::Stamps all;
    for (const std::string& folder : folders) all.merge(e2e::stampsUnder(folder));
    return all;
}

}  // namespace

int main(int argc, char** argv) {
    const bool record = argc == 3 && std::strcmp(argv[1], "record") == 0;
    if (argc != 3 || (!record && std::strcmp(argv[1], "compare") != 0)) {
        std::fprintf(stderr, "usage: font_cache_guard record|compare FILE\n");
        return 2;
    }
    // Before recording, the fonts are loaded as any font client loads them:
    // caches that were stale already are brought up to date now, not by the
    // first test. Comparing reads the configuration only, which writes nothing.
    FcConfig* config = record ? (FcInit() ? FcConfigReference(nullptr) : nullptr) : FcInitLoadConfig();
    if (!config) {
        std::fprintf(stderr, "font_cache_guard: fontconfig did not start\n");
        return 1;
    }
    const std::vector<std::string> folders = cacheFolders(config);
    FcConfigDestroy(config);
    const e2e::Stamps now = stampsOf(folders);
    const std::string others = otherRuns();
    const std::string othersFile = std::string(argv[2]) + ".others";
    if (record) {
        std::ofstream(argv[2]) << e2e::toText(now);
        std::ofstream(othersFile) << others;
        std::printf("%zu font cache files recorded\n", now.size());
        return 0;
    }
    std::ifstream in(argv[2]);
    if (!in) {
        std::fprintf(stderr, "font_cache_guard: nothing was recorded in %s\n", argv[2]);
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    const std::vector<std::string> changes = e2e::differences(e2e::fromText(text.str()), now);
    for (const std::string& line : changes) std::fprintf(stderr, "%s\n", line.c_str());
    std::printf("%zu font cache files in", now.size());
    for (const std::string& folder : folders) std::printf(" %s", folder.c_str());
    std::printf(": %s\n", changes.empty() ? "as before" : "CHANGED");
    if (changes.empty()) return 0;
    std::stringstream before;
    before << std::ifstream(othersFile).rdbuf();
    if (!before.str().empty() || !others.empty()) {
        std::printf("another end-to-end run on this machine writes the same caches, so this decides nothing:"
                    " at the start%s; now%s\n",
                    before.str().empty() ? " none" : before.str().c_str(), others.empty() ? " none" : others.c_str());
        return 77;
    }
    return 1;
}
