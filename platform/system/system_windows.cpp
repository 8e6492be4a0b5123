#include "system.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace velorina::system {

bool localTime(std::time_t moment, std::tm& local) { return localtime_s(&local, &moment) == 0; }

// Windows' heap hands large blocks back by itself, and Windows has no
// session bus that could be started behind the program's back.
void beforeTheWindowSystem() {}

// Windows' heap gives freed pages back by itself.
void handBackFreedMemory() {}

bool displayNamed() { return true; }

bool staticContentsKept() { return false; }

namespace {

bool hasTarget(DWORD stream) {
    const HANDLE handle = GetStdHandle(stream);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

UINT consoleCodePage = 0;

void restoreConsoleCodePage() { SetConsoleOutputCP(consoleCodePage); }

}  // namespace

// Started from a console, a program of the windows subsystem gets no output
// of its own: what it writes is lost unless it attaches to that console. Output
// sent to a file or a pipe has a handle already and stays where it goes.
void useStartingConsole() {
    const bool out = hasTarget(STD_OUTPUT_HANDLE);
    const bool err = hasTarget(STD_ERROR_HANDLE);
    if (out && err) return;
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
    if (!out && std::freopen("CONOUT$", "w", stdout) == nullptr) return;
    if (!err && std::freopen("CONOUT$", "w", stderr) == nullptr) return;
    // The texts are UTF-8; the console shows them so while the program runs,
    // and gets its own code page back when it ends.
    consoleCodePage = GetConsoleOutputCP();
    if (consoleCodePage != CP_UTF8 && SetConsoleOutputCP(CP_UTF8)) std::atexit(restoreConsoleCodePage);
}

// Windows' fonts need no reading before the first caption asks for one.
struct FontsWarmup::Impl {};

FontsWarmup::FontsWarmup() : impl_(std::make_unique<Impl>()) {}

FontsWarmup::~FontsWarmup() = default;

void FontsWarmup::wait() {}

}  // namespace velorina::system
