#pragma once

#include <memory>

#include "clock/clock_screen.h"
#include "year/year_screen.h"

namespace velorina {

// The program's two screens. Each button shows the other screen; the clock
// screen's object is made at the first switch to it.
class Screens {
public:
    year::YearScreen& yearScreen() { return year_; }
    clock::ClockScreen& clockScreen() {
        if (!clock_) clock_ = std::make_unique<clock::ClockScreen>([this] { year_.show(); });
        return *clock_;
    }

private:
    year::YearScreen year_{[this] { clockScreen().show(); }};
    std::unique_ptr<clock::ClockScreen> clock_;
};

}  // namespace velorina
