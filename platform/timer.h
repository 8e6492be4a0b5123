#pragma once

#include <functional>

#include "control.h"
#include "core/design.h"

namespace velorina {

class Ticker;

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
    friend bool runDueTicks();
    void restart();
    void tick();
    bool due() const;
    void scheduleClockTurn(bool first);

    Ticker* timer_;
    const int interval_;
    bool enabled_;
    bool onClockTurn_;
    bool running_ = false;
};

}  // namespace velorina
