#include "system.h"

#include <fontconfig/fontconfig.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "bus_linux.h"

namespace velorina::system {

bool localTime(std::time_t moment, std::tm& local) { return localtime_r(&moment, &local) != nullptr; }

namespace {

// Every switch frees one window's drawing, megabytes in one piece, and makes
// another. Left to itself glibc starts taking such blocks from the heap after
// the first is freed, and over hundreds of switches the heap only grows;
// mapped separately they go back to the system when freed.
void keepLargeBlocksMapped() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

// What the environment says, if it says anything.
const char* setTo(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

// A runtime folder must be given as an absolute path; a relative one names no
// folder at all, and Qt would make one wherever the program was started.
void ignoreARelativeRuntimeFolder() {
    if (const char* runtime = setTo("XDG_RUNTIME_DIR"); runtime != nullptr && runtime[0] != '/')
        unsetenv("XDG_RUNTIME_DIR");
}

// The program keeps no session. Asked, a session manager that takes the
// connection and never answers would hold the start for good.
void askNoSessionManager() { unsetenv("SESSION_MANAGER"); }

// The bus that libdbus would take when none is named: the user's own socket
// at $XDG_RUNTIME_DIR/bus. It takes no socket of another user's.
std::string busInTheRuntimeFolder() {
    const char* runtime = setTo("XDG_RUNTIME_DIR");
    if (runtime == nullptr) return {};
    const std::string path = std::string(runtime) + "/bus";
    struct stat bus {};
    if (stat(path.c_str(), &bus) != 0 || !S_ISSOCK(bus.st_mode) || bus.st_uid != getuid()) return {};
    return "unix:path=" + path;
}

// A bus that answers a greeting quickly does so within milliseconds; one
// that has not answered in this time has stopped.
constexpr std::chrono::milliseconds kBusAnswerTime{1000};

// Qt's screen-reader bridge asks for the session bus, and through it for the
// accessibility bus, and waits for each without end. Where no session bus is
// found, libdbus would start one through dbus-launch: a daemon that outlives
// the program and a file under ~/.dbus/. So a bus that is not there, or that
// does not answer, or whose accessibility bus does not, is made one that
// cannot be opened, which leaves the bridge waiting for none; with buses that
// answer, nothing changes and screen readers find the program.
void keepToBusesThatAnswer() {
    const char* named = setTo("DBUS_SESSION_BUS_ADDRESS");
    const std::string address = named != nullptr ? std::string(named) : busInTheRuntimeFolder();
    bool none = address.empty();
    if (!none) {
        const SessionBus session = askSessionBus(address, kBusAnswerTime);
        none = session.answer == BusAnswer::silent ||
               (!session.accessibilityBus.empty() &&
                busAnswers(session.accessibilityBus, kBusAnswerTime) == BusAnswer::silent);
    }
    if (none) setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

}  // namespace

void beforeTheWindowSystem() {
    keepLargeBlocksMapped();
    ignoreARelativeRuntimeFolder();
    askNoSessionManager();
    keepToBusesThatAnswer();
}

void handBackFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

bool displayNamed() {
    const auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v != nullptr && *v != '\0';
    };
    return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

bool staticContentsKept() { return true; }

void useStartingConsole() {}

// The first caption that asks for a font makes fontconfig read its
// configuration and its caches of every font on the system: a good part of
// the time to the first frame. Asked for here, that is done while the window
// system starts; the screens wait for it before they ask for a font.
struct FontsWarmup::Impl {
    std::thread thread{[] { FcInit(); }};
};

FontsWarmup::FontsWarmup() : impl_(std::make_unique<Impl>()) {}

FontsWarmup::~FontsWarmup() { wait(); }

void FontsWarmup::wait() {
    if (impl_->thread.joinable()) impl_->thread.join();
}

}  // namespace velorina::system
