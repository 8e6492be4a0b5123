#pragma once

// The platform's clock and pause, replaced by ones that a test or a benchmark
// controls; each puts back what it replaced when it goes.

#include <chrono>
#include <functional>
#include <vector>

#include "platform/core/pause.h"
#include "platform/core/time_of_day.h"

namespace testing_support {

// The time of day stands where it is put; every reading is counted.
class FixedTime {
public:
    explicit FixedTime(velorina::TimeOfDay t);
    ~FixedTime();
    FixedTime(const FixedTime&) = delete;
    FixedTime& operator=(const FixedTime&) = delete;
    void set(velorina::TimeOfDay t) { t_ = t; }
    int reads() const { return reads_; }

private:
    velorina::TimeOfDay t_;
    int reads_ = 0;
    velorina::TimeOfDaySource previous_;
};

// The date stands where it is put, as FixedTime does for the time.
class FixedDate {
public:
    explicit FixedDate(velorina::Date d);
    ~FixedDate();
    FixedDate(const FixedDate&) = delete;
    FixedDate& operator=(const FixedDate&) = delete;
    void set(velorina::Date d) { d_ = d; }

private:
    velorina::Date d_;
    velorina::DateSource previous_;
};

// The time of day moves on one second at every reading, from 10:30:00, so
// that each tick of the clock moves its hands and its readout.
class SteppingClock {
public:
    SteppingClock();
    ~SteppingClock();
    SteppingClock(const SteppingClock&) = delete;
    SteppingClock& operator=(const SteppingClock&) = delete;

private:
    int secondOfDay_ = 10 * 3600 + 30 * 60;
    velorina::TimeOfDaySource previous_;
};

// The event thread's pauses are recorded rather than waited out; atPause
// runs at each, so that a test may look at the drawing at that moment.
class PauseRecorder {
public:
    explicit PauseRecorder(std::function<void()> atPause = {});
    ~PauseRecorder();
    PauseRecorder(const PauseRecorder&) = delete;
    PauseRecorder& operator=(const PauseRecorder&) = delete;
    int count() const { return static_cast<int>(durations_.size()); }
    const std::vector<std::chrono::milliseconds>& durations() const { return durations_; }
    std::chrono::milliseconds total() const;

private:
    std::function<void()> atPause_;
    std::vector<std::chrono::milliseconds> durations_;
    velorina::PauseHandler previous_;
};

}  // namespace testing_support
