#include "system.h"

namespace velorina::system {

bool localTime(std::time_t moment, std::tm& local) { return localtime_r(&moment, &local) != nullptr; }

// In a page there is no session bus, no session manager and no heap to tune:
// the browser keeps the program's memory.
void beforeTheWindowSystem() {}

void handBackFreedMemory() {}

// The page is the program's screen, and it is always there.
bool displayNamed() { return true; }

bool staticContentsKept() { return true; }

// What the program writes goes to the browser's console as it is.
void useStartingConsole() {}

// The page's fonts are compiled in: there is no configuration to read.
struct FontsWarmup::Impl {};

FontsWarmup::FontsWarmup() : impl_(std::make_unique<Impl>()) {}

FontsWarmup::~FontsWarmup() = default;

void FontsWarmup::wait() {}

}  // namespace velorina::system
