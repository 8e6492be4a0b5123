#pragma once

// Platform-internal, Linux: a few words with a D-Bus daemon that give up at a
// deadline. libdbus waits for a daemon without end, and Qt's screen-reader
// bridge with it, inside the first caption it sets: a daemon that has stopped
// answering would hold the window back for good.

#include <chrono>
#include <string>

#include "platform_internal.h"

namespace velorina::system {

enum class BusAnswer {
    answers,
    // A socket took the connection and nothing came back in time.
    silent,
    // No Unix socket of the address takes a connection, or it names none: a
    // client fails at once, and nothing here has anything to add.
    unreachable,
};

// Whether the daemon at a D-Bus address answers a client's greeting.
BusAnswer busAnswers(const std::string& address, std::chrono::milliseconds within);

// The same for a session bus, which is also asked where its accessibility
// bus is, if it has one running; never starting one.
struct SessionBus {
    BusAnswer answer = BusAnswer::unreachable;
    std::string accessibilityBus;
};
SessionBus askSessionBus(const std::string& address, std::chrono::milliseconds within);

}  // namespace velorina::system
