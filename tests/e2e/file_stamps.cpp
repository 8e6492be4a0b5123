/*
 * Takes snapshots of a folder tree and compares them from metadata alone, without opening a file.
 * stampsUnder() fills a map keyed by path, which toText() and fromText() carry through text from
 * one process to another. differences() then takes two such maps, and a file counts as unchanged
 * when its size, inode and time all match.
 */
#include "file_stamps.h"

#include <sys/stat.h>

#include <sstream>

namespace e2e {

namespace fs = std::filesystem;

Stamps stampsUnder(const fs::path& folder) {
    Stamps result;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return result;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        struct stat st {};
        // lstat() does not follow symbolic links, so a link is skipped as not regular, as is a
        // file that went after it was listed.
        if (lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        result[it->path().string()] = FileStamp{static_cast<long long>(st.st_size), st.st_ino,
                                                st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
    }
    return result;
}

namespace {

std::string describe(const FileStamp& s) {
    return std::to_string(s.size) + " bytes, inode " + std::to_string(s.inode) + ", modified " +
           std::to_string(s.mtimeNs / 1000000000) + "." + std::to_string(s.mtimeNs % 1000000000);
}

}  // namespace

std::vector<std::string> differences(const Stamps& before, const Stamps& after) {
    std::vector<std::string> lines;
    for (const auto& [path, stamp] : before) {
        const auto it = after.find(path);
        if (it == after.end())
            lines.push_back("gone: " + path);
        else if (!(it->second == stamp))
            lines.push_back("rewritten: " + path + " (" + describe(stamp) + "; now " + describe(it->second) + ")");
    }
    for (const auto& [path, stamp] : after)
        if (!before.count(path)) lines.push_back("added: " + path + " (" + describe(stamp) + ")");
    return lines;
}

std::string toText(const Stamps& stamps) {
    std::ostringstream out;
    for (const auto& [path, s] : stamps) out << s.size << ' ' << s.inode << ' ' << s.mtimeNs << ' ' << path << '\n';
    return out.str();
}

// Reads the fields in the order toText() writes them. The path comes last and is taken by
// getline(), so spaces inside it survive.
Stamps fromText(const std::string& text) {
    Stamps result;
    std::istringstream in(text);
    FileStamp s;
    std::string path;
    while (in >> s.size >> s.inode >> s.mtimeNs && std::getline(in >> std::ws, path)) result[path] = s;
    return result;
}

}  // namespace e2e
