// The Windows installer under Wine, run silently as a school's administrator
// would, and its uninstaller after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <thread>

#include "wine_prefix.h"
#include "x_session.h"

using namespace e2e;
namespace fs = std::filesystem;

namespace {

constexpr const char* kUninstallKey = R"(HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velorina)";
constexpr const char* kPublisherKey = R"(HKLM\Software\the Velorina authors)";

// The parameter is unsigned char because tolower() is undefined for negative values, which a plain
// char outside ASCII may hold.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Every path under drive C: that names the program, in lower case.
std::set<std::string> filesNamingVelorina(const WinePrefix& wine) {
    std::set<std::string> found;
    // Only the last part of each path is matched: Qt6Widgets.dll in the program's folder is not
    // listed, though the folder itself is.
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(wine.driveC(""), fs::directory_options::skip_permission_denied))
        if (lower(e.path().filename().string()).find("velorina") != std::string::npos) found.insert(e.path().string());
    return found;
}

// The lines of the registry's two hives that name the program, as regedit exports them.
std::set<std::string> registryNamingVelorina(const WinePrefix& wine, const std::string& name) {
    std::set<std::string> found;
    for (const char* hive : {"HKEY_LOCAL_MACHINE", "HKEY_CURRENT_USER"}) {
        const std::string file = wine.driveC(name + ".reg");
        // Both hives are exported to this one file, so an old export goes first; if regedit then
        // wrote nothing, the text would be empty and not the previous hive's.
        std::remove(file.c_str());
        wine.run({"regedit", "/E", "C:\\" + name + ".reg", hive});
        std::ifstream in(file, std::ios::binary);
        const std::string utf16((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The export is UTF-16; the names looked for are ASCII.
        std::string text;
        // Low byte first: the pair 56 00 gives "V", while the mark FF FE at the start is dropped
        // because its second byte is not zero. An odd byte at the end is ignored.
        for (std::size_t i = 0; i + 1 < utf16.size(); i += 2)
            if (utf16[i + 1] == 0) text += utf16[i];
        std::remove(file.c_str());
        std::string key;
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            const std::string line = text.substr(start, end - start);
            // A line in brackets opens a key, and the values below belong to it. Storing the key
            // with each match keeps the same value under two keys as two entries, and shows in a
            // failure where it was found.
            if (line.starts_with("[")) key = line;
            if (lower(line).find("velorina") != std::string::npos) found.insert(key + " " + line);
            start = end + 1;
        }
    }
    return found;
}

// Tests the condition before looking at the clock, so it is tried at least once, even with a
// deadline of zero, and once more after the last sleep.
bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds deadline) {
    const auto until = std::chrono::steady_clock::now() + deadline;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(WindowsInstaller, SilentInstallThenSilentUninstallLeavesNothingOfOurs) {
    WinePrefix& wine = WinePrefix::instance();
    // The readings from before the installation are the baseline: whatever already names the
    // program in this prefix is subtracted at the end and not blamed on the uninstaller.
    const std::set<std::string> filesBefore = filesNamingVelorina(wine);
    const std::set<std::string> keysBefore = registryNamingVelorina(wine, "before");

    // An assertion and not an expectation, since every later check needs the program installed.
    ASSERT_EQ(wine.run({VELORINA_WINDOWS_SETUP, "/S"}).status, 0);
    const std::string folder = wine.driveC("Program Files/Velorina");
    for (const char* file : {"velorina.exe", "Uninstall.exe", "Qt6Widgets.dll", "plugins/platforms/qwindows.dll",
                             "plugins/styles/qwindowsvistastyle.dll", "translations/qtbase_it.qm", "LEGGIMI.txt"})
        EXPECT_TRUE(fs::exists(folder + "/" + file)) << file;
    const std::string menu = wine.driveC("ProgramData/Microsoft/Windows/Start Menu/Programs/Velorina");
    EXPECT_TRUE(fs::exists(menu + "/Velorina.lnk"));
    const WinePrefix::Result entry = wine.run({"reg", "query", kUninstallKey});
    EXPECT_EQ(entry.status, 0);
    for (const char* value : {"Velorina", VELORINA_PROJECT_VERSION, "the Velorina authors", "Uninstall.exe"})
        EXPECT_TRUE(contains(entry.out, value)) << value << " is not in\n" << entry.out;
    EXPECT_EQ(wine.run({folder + "/velorina.exe", "--version"}).out, "velorina " VELORINA_PROJECT_VERSION "\n");

    // The uninstaller hands over to a copy of itself and returns at once; the copy then removes everything.
    EXPECT_EQ(wine.run({folder + "/Uninstall.exe", "/S"}).status, 0);
    // Both folders must be gone in the same look, as the copy may remove one some time before the
    // other.
    EXPECT_TRUE(eventually([&] { return !fs::exists(folder) && !fs::exists(menu); }, 60s))
        << "the program's folder or its Start-menu folder is still there";
    // The same query succeeded after the installation, so a status other than 0 now means that the
    // key has gone.
    EXPECT_NE(wine.run({"reg", "query", kUninstallKey}).status, 0) << "the uninstall entry is still there";
    EXPECT_NE(wine.run({"reg", "query", kPublisherKey}).status, 0) << "the publisher's key is still there";

    // What is left is the second reading less the first: {a, b} after {a} leaves {b}.
    std::set<std::string> filesLeft = filesNamingVelorina(wine);
    for (const std::string& f : filesBefore) filesLeft.erase(f);
    // The message is built only when the check fails, so begin() is not dereferenced on an empty
    // set.
    EXPECT_TRUE(filesLeft.empty()) << "left behind: " << *filesLeft.begin();
    std::set<std::string> keysLeft = registryNamingVelorina(wine, "after");
    for (const std::string& k : keysBefore) keysLeft.erase(k);
    EXPECT_TRUE(keysLeft.empty()) << "left in the registry: " << *keysLeft.begin();
}

}  // namespace
