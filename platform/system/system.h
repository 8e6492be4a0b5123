#pragma once

// Platform-internal: the few things that Linux, Windows and the web page do
// differently, each with one side per system. Free of Qt, so that the core
// can use it.

#include <ctime>
#include <memory>

#include "platform_internal.h"

namespace velorina::system {

// The local time of a moment, as localtime gives it, without its shared
// buffer. False if the moment cannot be converted.
bool localTime(std::time_t moment, std::tm& local);

// Settings of the C library and the environment that must be made before the
// window system starts.
void beforeTheWindowSystem();

// Hands the heap's free pages back to the system, where the C library keeps
// them otherwise.
void handBackFreedMemory();

// Whether the environment names a display for the window system to open. On
// Windows the desktop is always there.
bool displayNamed();

// Whether a surface may keep what it shows across a resize and have only the
// new part painted (Qt's static contents). Qt 6.4 keeps that part in logical
// pixels, and its Windows backing store copies it as if it were device pixels:
// at any scale but 100% the rest of the new image is never painted, so there a
// resize repaints the whole surface instead.
bool staticContentsKept();

// Where the answers to the command line go. On Windows a program with windows
// has no console of its own: it writes to the console it was started from,
// unless its output is already sent somewhere. Elsewhere nothing changes.
void useStartingConsole();

// Reads the system's font configuration on a thread of its own while the
// window system starts; wait() returns once it is read. Where fonts need no
// such reading, it does nothing.
class FontsWarmup {
public:
    FontsWarmup();
    ~FontsWarmup();
    FontsWarmup(const FontsWarmup&) = delete;
    FontsWarmup& operator=(const FontsWarmup&) = delete;
    void wait();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace velorina::system
