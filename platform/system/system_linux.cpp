#include "system.h"

#include <fontconfig/fontconfig.h>
#include <malloc.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <thread>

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

// Qt's screen-reader bridge asks for the session bus. Where none is named
// and the user has none at $XDG_RUNTIME_DIR/bus, libdbus would start one
// through dbus-launch: a daemon that outlives the program and a file under
// ~/.dbus/. A bus that cannot be opened leaves the bridge waiting for none;
// with a bus, nothing changes and screen readers find the program.
void neverLaunchASessionBus() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address != nullptr && *address != '\0') return;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime != '\0') {
        struct stat bus {};
        if (stat((std::string(runtime) + "/bus").c_str(), &bus) == 0 && S_ISSOCK(bus.st_mode)) return;
    }
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

}  // namespace

void beforeTheWindowSystem() {
    keepLargeBlocksMapped();
    neverLaunchASessionBus();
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
