#pragma once

// A desktop session for the end-to-end tests: a fresh home of its own, a
// session bus of the test's own, calls on a bus through dbus-send, and the
// bus daemons that a program may have left behind.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

// A new user's home, with the XDG folders inside it, that nobody else uses.
class FreshHome {
public:
    FreshHome();
    ~FreshHome();
    FreshHome(const FreshHome&) = delete;
    FreshHome& operator=(const FreshHome&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::vector<std::string> environment() const;
    // Every file that something wrote under it.
    std::vector<std::string> files() const;

private:
    std::filesystem::path path_;
};

// The running D-Bus daemons and launchers whose environment names this
// home: only a program started with it can have made them.
std::vector<std::string> busProcessesWithHome(const std::filesystem::path& home);

// dbus-send's answer, its words split at white space; nothing if the call failed.
std::optional<std::vector<std::string>> busCall(const std::string& bus, const std::string& destination,
                                                const std::string& object, const std::string& method,
                                                const std::string& arguments = {});

// A session bus of the test's own, as a desktop session has, on which the
// accessibility bus starts when asked for; at `listen` if given.
class SessionBusOfItsOwn {
public:
    SessionBusOfItsOwn(const std::vector<std::string>& environment, const std::string& listen);
    ~SessionBusOfItsOwn();
    SessionBusOfItsOwn(const SessionBusOfItsOwn&) = delete;
    SessionBusOfItsOwn& operator=(const SessionBusOfItsOwn&) = delete;
    const std::string& address() const { return address_; }
    int pid() const { return pid_; }

private:
    int pid_ = -1;
    std::string address_;
};

// The daemon of a bus, found by the socket in its address; -1 if none runs.
int busDaemonListeningAt(const std::string& address);

// Holds a process still, as a daemon that has stopped answering: its socket
// still takes connections, and nothing comes back. Lets it go on at the end.
class Stopped {
public:
    explicit Stopped(int pid);
    ~Stopped();
    Stopped(const Stopped&) = delete;
    Stopped& operator=(const Stopped&) = delete;

private:
    int pid_;
};

}  // namespace e2e
