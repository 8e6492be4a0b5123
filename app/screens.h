#pragma once

#include "clock/clock_screen.h"
#include "platform/screen.h"
#include "year/year_screen.h"

namespace velorina {

// The program's screens, by their designs' names. Each button switches to the
// other; a screen's object is made the first time it is shown.
class Screens : public ScreenList {
public:
    Screens() {
        add(ScreenName::Form1, [](ScreenList& list) { return std::make_unique<year::YearScreen>(list); });
        add(ScreenName::Form2, [](ScreenList& list) { return std::make_unique<clock::ClockScreen>(list); });
    }

    // The screen the program opens with.
    year::YearScreen& yearScreen() { return static_cast<year::YearScreen&>((*this)[ScreenName::Form1]); }
    clock::ClockScreen& clockScreen() { return static_cast<clock::ClockScreen&>((*this)[ScreenName::Form2]); }
};

}  // namespace velorina
