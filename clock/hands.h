#pragma once

#include <string>

#include "platform/core/time_of_day.h"
#include "platform/core/twips.h"

namespace velorina::clock {

// Lengths in twips from the dial's centre.
inline constexpr double kSecondLength = 3200;
inline constexpr double kMinuteLength = 3000;
inline constexpr double kHourLength = 2500;

struct Point {
    double x, y;
};

struct HandEnds {
    Point second, minute, hour;
};
// Where the hands end at time t on a dial centred at (cx, cy). The hour hand
// turns once in 24 hours and every hand points straight up at zero.
HandEnds handEnds(const TimeOfDay& t, Twips cx, Twips cy);

// What one tick shows: the readout texts and the hands, all from one time.
struct ClockFace {
    std::string hour, minute, second;
    HandEnds ends;
};
ClockFace clockFace(const TimeOfDay& t, Twips cx, Twips cy);
// The face for the time now, from a single reading of the clock: three
// readings could straddle the turn of a minute and show 11:00:59 at 10:59:59.
ClockFace readClockFace(Twips cx, Twips cy);

}  // namespace velorina::clock
