/*
 * Gives end-to-end tests a private home directory and their own D-Bus daemons, and looks at what
 * the programs left behind. A FreshHome supplies environment entries that a test hands to the
 * processes it starts, so files and bus processes can later be traced to that home.
 * SessionBusOfItsOwn starts a daemon and learns its address, which busCall takes to send a method
 * call through dbus-send. Processes are found by scanning /proc, and the classes undo their work
 * in their destructors.
 */
#include "session_bus.h"

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "x_session.h"

namespace e2e {

namespace fs = std::filesystem;

namespace {

fs::path makeTempDir() {
    // A writable array, because mkdtemp replaces the X's in place.
    char pattern[] = "/tmp/velorina-e2e-XXXXXX";
    return fs::path(mkdtemp(pattern));
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

FreshHome::FreshHome() : path_(makeTempDir()) {
    for (const char* d : {"config", "cache", "data", "state", "runtime"}) fs::create_directories(path_ / d);
    // The XDG rules want the runtime directory open to its owner alone, whatever the umask gave
    // it.
    fs::permissions(path_ / "runtime", fs::perms::owner_all);
}

FreshHome::~FreshHome() { fs::remove_all(path_); }

std::vector<std::string> FreshHome::environment() const {
    return {"HOME=" + path_.string(), "XDG_CONFIG_HOME=" + (path_ / "config").string(),
            "XDG_CACHE_HOME=" + (path_ / "cache").string(), "XDG_DATA_HOME=" + (path_ / "data").string(),
            "XDG_STATE_HOME=" + (path_ / "state").string(), "XDG_RUNTIME_DIR=" + (path_ / "runtime").string()};
}

std::vector<std::string> FreshHome::files() const {
    std::vector<std::string> result;
    for (const auto& entry : fs::recursive_directory_iterator(path_))
        if (!entry.is_directory()) result.push_back(entry.path().string());
    return result;
}

std::vector<std::string> busProcessesWithHome(const fs::path& home) {
    std::vector<std::string> found;
    const std::string wanted = "HOME=" + home.string();
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string pid = entry.path().filename().string();
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        std::string name = readFile(entry.path() / "comm");
        if (!name.empty() && name.back() == '\n') name.pop_back();
        if (name != "dbus-daemon" && name != "dbus-launch") continue;
        // The entries in environ are separated by NUL bytes. A process whose environ cannot be
        // read gives an empty string and is passed over.
        std::istringstream environment(readFile(entry.path() / "environ"));
        for (std::string variable; std::getline(environment, variable, '\0');)
            if (variable == wanted) found.push_back(name + " " + pid);
    }
    return found;
}

// Returns the reply split at whitespace, so a name of three words comes back as three elements. A
// failed call gives nullopt, while a successful one with an empty reply gives an empty vector. The
// arguments reach the shell unquoted, which lets one string carry several.
std::optional<std::vector<std::string>> busCall(const std::string& bus, const std::string& destination,
                                                const std::string& object, const std::string& method,
                                                const std::string& arguments) {
    const std::string command = "dbus-send --bus='" + bus + "' --print-reply=literal --dest=" + destination + " " +
                                object + " " + method + " " + arguments + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[256];
    while (pipe && fgets(buffer, sizeof buffer, pipe)) output += buffer;
    const int status = pipe ? pclose(pipe) : -1;
    if (status != 0) return std::nullopt;
    std::istringstream words(output);
    return std::vector<std::string>(std::istream_iterator<std::string>(words), {});
}

SessionBusOfItsOwn::SessionBusOfItsOwn(const std::vector<std::string>& environment, const std::string& listen) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    std::vector<std::string> argv = {"dbus-daemon", "--session", "--nofork", "--print-address=" + std::to_string(fds[1])};
    if (!listen.empty()) argv.push_back("--address=" + listen);
    pid_ = spawn(argv, environment, fds[1]);
    // With this copy of the write end open, the read below would never see end of file if the
    // daemon quit without printing an address.
    close(fds[1]);
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') address_ += c;
    close(fds[0]);
    if (address_.empty()) throw std::runtime_error("dbus-daemon did not start");
}

SessionBusOfItsOwn::~SessionBusOfItsOwn() { stop(pid_); }

int busDaemonListeningAt(const std::string& address) {
    const std::string key = "path=";
    const auto at = address.find(key);
    if (at == std::string::npos) return -1;
    // For "unix:path=/tmp/bus,guid=1", at is 5 and the comma is at 18, so the length is 18 - 5 - 5
    // = 8. With no comma the count is huge and substr stops at the end.
    const std::string socket = address.substr(at + key.size(), address.find(',', at) - at - key.size());
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string pid = entry.path().filename().string();
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        if (readFile(entry.path() / "comm") != "dbus-daemon\n") continue;
        // Matches only a daemon that has the socket path on its command line.
        if (readFile(entry.path() / "cmdline").find(socket) != std::string::npos) return std::stoi(pid);
    }
    return -1;
}

Stopped::Stopped(int pid) : pid_(pid) {
    // Zero or a negative pid would make kill signal a whole group of processes.
    if (pid_ <= 0 || kill(pid_, SIGSTOP) != 0) throw std::runtime_error("cannot stop " + std::to_string(pid_));
}

Stopped::~Stopped() { kill(pid_, SIGCONT); }

}  // namespace e2e
