#pragma once

// What the benchmarks share: the helpers of the screen tests (running the
// event loop dry, pointer input, the clock and pause replaced), and timing
// one step.

#include <QPoint>
#include <chrono>

#include "tests/support/clock.h"
#include "tests/support/pointer.h"

namespace velorina::bench {

using testing_support::clickOn;
using testing_support::moveTo;
using testing_support::pressAt;
using testing_support::releaseAt;
using testing_support::settle;
using testing_support::PauseRecorder;
using testing_support::SteppingClock;

// Seconds that f takes on the steady clock.
template <typename F>
double secondsOf(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A point of the window where the widget or picture is the topmost thing, so
// that the window system would deliver the pointer to it; the run stops if
// there is none.
template <typename Reachable>
QPoint exposedPoint(const Reachable& target) {
    return testing_support::exposedPointOf(target).value();
}

}  // namespace velorina::bench
