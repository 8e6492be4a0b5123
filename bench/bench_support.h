#pragma once

// What the benchmarks share: running the event loop dry, timing one step,
// finding where the pointer can reach a widget, and the platform's pause and
// clock swapped for ones the benchmark controls.

#include <QPoint>
#include <chrono>

#include "platform/core/pause.h"
#include "platform/core/time_of_day.h"

class QWidget;

namespace velorina {
class ImageBox;
}

namespace velorina::bench {

// Delivers every posted event, deferred deletions and the paints they ask
// for, so that a step ends with its frame in the backing store.
void settle();

// Seconds that f takes on the steady clock.
template <typename F>
double secondsOf(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A point of the window, in its coordinates, where the widget is the topmost
// one, so that the window system would deliver the pointer to it.
QPoint exposedPoint(QWidget* widget);
QPoint exposedPoint(const ImageBox& picture);

// Pointer input through the window, as the window system delivers it.
void moveTo(QWidget* window, QPoint p);
void pressAt(QWidget* window, QPoint p);
void releaseAt(QWidget* window, QPoint p);
void clickOn(QWidget* widget);

// The event thread's pauses are counted and not waited out.
class PauseCounter {
public:
    PauseCounter();
    ~PauseCounter();
    PauseCounter(const PauseCounter&) = delete;
    PauseCounter& operator=(const PauseCounter&) = delete;
    int count() const { return count_; }
    std::chrono::milliseconds total() const { return total_; }

private:
    int count_ = 0;
    std::chrono::milliseconds total_{0};
    PauseHandler previous_;
};

// The time of day moves on one second at every reading, so that each tick
// of the clock moves its hands and its readout.
class SteppingClock {
public:
    SteppingClock();
    ~SteppingClock();
    SteppingClock(const SteppingClock&) = delete;
    SteppingClock& operator=(const SteppingClock&) = delete;

private:
    int secondOfDay_ = 10 * 3600 + 30 * 60;
    TimeOfDaySource previous_;
};

}  // namespace velorina::bench
