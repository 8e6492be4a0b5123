#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "x_session.h"

using namespace e2e;
namespace fs = std::filesystem;

namespace {

struct Outcome {
    int status;
    std::string output;
};

Outcome runWithoutX(const std::string& env) {
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + env + " '" VELORINA_BINARY "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[256];
    while (pipe && fgets(buffer, sizeof buffer, pipe)) output += buffer;
    const int status = pipe ? pclose(pipe) : -1;
    return Outcome{WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), output};
}

TEST(NoDisplay, SaysSoInOneLineAndExitsNonZero) {
    for (const char* env : {"", "DISPLAY=:9999"}) {
        SCOPED_TRACE(env);
        const Outcome run = runWithoutX(env);
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
        EXPECT_EQ(run.output.rfind("velorina: ", 0), 0u) << run.output;
    }
}

std::set<std::string> inodes(const std::string& table) {
    std::set<std::string> result;
    std::ifstream in(table);
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string f;
        for (int i = 0; i < 10 && fields >> f; ++i) {}
        if (!f.empty()) result.insert(f);  // the tenth column is the inode
    }
    return result;
}

fs::path makeTempDir() {
    char pattern[] = "/tmp/velorina-e2e-XXXXXX";
    return fs::path(mkdtemp(pattern));
}

// What the running program has open: no internet socket of any kind, and no
// file on disk that it could write to.
void expectOnlyTheDisplayAndNoWrittenFile(int pid) {
    std::set<std::string> network;
    for (const char* t : {"tcp", "tcp6", "udp", "udp6", "raw", "raw6"}) {
        auto s = inodes("/proc/" + std::to_string(pid) + "/net/" + t);
        network.insert(s.begin(), s.end());
    }
    int sockets = 0;
    for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd")) {
        std::error_code ec;
        const std::string target = fs::read_symlink(fd.path(), ec).string();
        // The standard streams are whatever the program was started with.
        if (ec || std::stoi(fd.path().filename().string()) <= 2) continue;
        if (target.rfind("socket:[", 0) == 0) {
            ++sockets;
            const std::string inode = target.substr(8, target.size() - 9);
            EXPECT_FALSE(network.contains(inode)) << "an internet socket is open: " << target;
            continue;
        }
        if (target.empty() || target[0] != '/' || target.rfind("/dev/", 0) == 0 || target.rfind("/memfd:", 0) == 0 ||
            target.find("(deleted)") != std::string::npos)
            continue;
        std::ifstream info("/proc/" + std::to_string(pid) + "/fdinfo/" + fd.path().filename().string());
        std::string key, flags;
        while (info >> key >> flags)
            if (key == "flags:") break;
        const long mode = std::strtol(flags.c_str(), nullptr, 8) & O_ACCMODE;
        EXPECT_EQ(mode, O_RDONLY) << target << " is open for writing";
    }
    EXPECT_GE(sockets, 1) << "the display connection";
}

TEST(SecuritySurface, OnlyTheDisplayConnectionAndNoFileOfItsOwn) {
    const fs::path home = makeTempDir();
    for (const char* d : {"config", "cache", "data", "state", "runtime"}) fs::create_directories(home / d);
    fs::permissions(home / "runtime", fs::perms::owner_all);
    XSession x;
    x.startProgram({}, {"HOME=" + home.string(), "XDG_CONFIG_HOME=" + (home / "config").string(),
                        "XDG_CACHE_HOME=" + (home / "cache").string(), "XDG_DATA_HOME=" + (home / "data").string(),
                        "XDG_STATE_HOME=" + (home / "state").string(),
                        "XDG_RUNTIME_DIR=" + (home / "runtime").string()});
    auto year = x.waitForWindow("Form1");
    ASSERT_TRUE(year);
    expectOnlyTheDisplayAndNoWrittenFile(x.programPid());

    // Through the clock screen and back, then closed.
    const Rect area = x.clientRect(*year);
    x.movePointer(area.x + 396, area.y + 494);
    x.click();
    auto clock = x.waitForWindow("Orologio 24 ore");
    ASSERT_TRUE(clock);
    expectOnlyTheDisplayAndNoWrittenFile(x.programPid());
    x.closeWindow(*clock);
    EXPECT_EQ(x.waitForExit(), 0);

    std::vector<std::string> written;
    for (const auto& entry : fs::recursive_directory_iterator(home))
        if (!entry.is_directory()) written.push_back(entry.path().string());
    EXPECT_TRUE(written.empty()) << "wrote " << written.front();
    fs::remove_all(home);
}

}  // namespace
