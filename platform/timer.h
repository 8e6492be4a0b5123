#pragma once

#include <functional>

#include "control.h"
#include "core/design.h"

namespace velorina {

namespace detail {
class Ticker;
// Runs the tick of every timer that is due now, ahead of its turn in the event
// loop: input that queues up faster than its handlers run would otherwise hold
// the ticks back until it is all done. Whether any tick has run since the last
// call, here or in its turn: what it changed is still to be painted.
bool runDueTicks();
// A tick that falls due waits only for the handler that is running, never for
// input queued behind it: before each input event from the window system, the
// due ticks run, and what the ticks changed is painted. Run once, with the
// application.
void installTicksBeforeInput();
}  // namespace detail

// Ticks every Interval milliseconds while Enabled, on the event thread. A
// timer of the clock's turn ticks just after the clock of the day passes each
// whole multiple of its interval, so that a once-a-second timer shows every
// second once, however its ticks would otherwise drift.
class Timer {
public:
    using Design = TimerDesign;
    Timer(Container& parent, const TimerDesign& design);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    int interval() const { return interval_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);

    std::function<void()> onTimer;

    // How many timers are ticking now, in the whole program.
    static int runningTimers();

private:
    friend bool detail::runDueTicks();
    void restart();
    void tick();
    bool due() const;
    void scheduleClockTurn(bool first);

    detail::Ticker* timer_;
    const int interval_;
    bool enabled_;
    bool onClockTurn_;
    bool running_ = false;
};

}  // namespace velorina
