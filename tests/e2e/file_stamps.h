#pragma once

// What a folder's files look like from outside: each file's size, inode and
// modification time, so that two readings differ when anything rewrote one.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace e2e {

struct FileStamp {
    long long size = 0;
    unsigned long long inode = 0;
    long long mtimeNs = 0;
    bool operator==(const FileStamp&) const = default;
};

using Stamps = std::map<std::string, FileStamp>;  // by full path

// Every regular file under the folder, at any depth; nothing if there is no such folder.
Stamps stampsUnder(const std::filesystem::path& folder);

// One line for each file added, gone or changed between the two readings.
std::vector<std::string> differences(const Stamps& before, const Stamps& after);

// One line a file, as differences() reads them back.
std::string toText(const Stamps& stamps);
Stamps fromText(const std::string& text);

}  // namespace e2e
