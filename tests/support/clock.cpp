/*
 * Each constructor installs a callback that captures this and keeps the source it replaced; the
 * destructor reinstalls that one. Objects replacing the same source must therefore go in reverse
 * order of creation, as nested scopes do.
 */
#include "clock.h"

#include <numeric>
#include <utility>

namespace testing_support {

FixedTime::FixedTime(velorina::TimeOfDay t) : t_(t) {
    previous_ = velorina::setTimeOfDaySource([this] {
        ++reads_;
        return t_;
    });
}

FixedTime::~FixedTime() { velorina::setTimeOfDaySource(previous_); }

FixedDate::FixedDate(velorina::Date d) : d_(d) {
    previous_ = velorina::setDateSource([this] { return d_; });
}

FixedDate::~FixedDate() { velorina::setDateSource(previous_); }

SteppingClock::SteppingClock() {
    previous_ = velorina::setTimeOfDaySource([this] {
        // The first reading is 37800, which splits into 10:30:00; after 86399, 23:59:59, the count
        // wraps to midnight.
        const int s = secondOfDay_;
        secondOfDay_ = (secondOfDay_ + 1) % 86400;
        return velorina::TimeOfDay{s / 3600, s / 60 % 60, s % 60};
    });
}

SteppingClock::~SteppingClock() { velorina::setTimeOfDaySource(previous_); }

PauseRecorder::PauseRecorder(std::function<void()> atPause) : atPause_(std::move(atPause)) {
    previous_ = velorina::setPauseHandler([this](std::chrono::milliseconds d) {
        // Recorded before atPause_ runs, so count() and total() already include the current pause
        // there.
        durations_.push_back(d);
        if (atPause_) atPause_();
    });
}

PauseRecorder::~PauseRecorder() { velorina::setPauseHandler(previous_); }

std::chrono::milliseconds PauseRecorder::total() const {
    return std::accumulate(durations_.begin(), durations_.end(), std::chrono::milliseconds(0));
}

}  // namespace testing_support
