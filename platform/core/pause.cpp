/*
 * Blocks the calling thread until a steady-clock deadline, or passes the duration to a replacement
 * handler when one is set.
 */
#include "pause.h"

#include <thread>
#include <utility>

namespace velorina {

namespace {

PauseHandler& pauseHandler() {
    static PauseHandler handler;
    return handler;
}

}  // namespace

void pauseEventThread(std::chrono::milliseconds duration) {
    if (const PauseHandler& handler = pauseHandler()) {
        // The copy keeps the running function alive if it replaces itself through setPauseHandler.
        auto copy = handler;
        copy(duration);
        return;
    }
    const auto until = std::chrono::steady_clock::now() + duration;
    for (auto now = std::chrono::steady_clock::now(); now < until; now = std::chrono::steady_clock::now())
        std::this_thread::sleep_for(until - now);
}

PauseHandler setPauseHandler(PauseHandler handler) { return std::exchange(pauseHandler(), std::move(handler)); }

}  // namespace velorina
