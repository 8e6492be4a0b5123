#pragma once

#include <chrono>
#include <functional>

namespace velorina {

// Holds the event thread for the duration: nothing else runs meanwhile. It
// measures elapsed time on a monotonic clock, so a change of the wall clock,
// midnight included, neither shortens nor prolongs it.
void pauseEventThread(std::chrono::milliseconds duration);

// Replaces how the pause is made, and gives back what it replaced; an empty
// function goes back to the real pause. Lets a benchmark take the pauses out.
using PauseHandler = std::function<void(std::chrono::milliseconds)>;
PauseHandler setPauseHandler(PauseHandler handler);

}  // namespace velorina
