#pragma once

#include <cstdint>
#include <string>

#include "platform/core/checked.h"
#include "platform/core/turns.h"
#include "platform/core/twips.h"

namespace velorina::clock {

// The dial in the picture box's twips, measured from its centre (W/2, H/2).
inline constexpr Int16 kMarkCount = 60;
inline constexpr double kMarkStep = kDesignTurn / 60;
inline constexpr double kMajorMarkInner = 3200;
inline constexpr double kMarkRadius = 3500;
inline constexpr Int16 kNumeralCount = 24;
inline constexpr double kNumeralStep = kDesignTurn / 24;
inline constexpr double kNumeralRadius = 2800;

// Every fifth mark is a short line, the others are dots.
constexpr bool isMajorMark(Int16 k) { return k.value() % 5 == 0; }

struct Segment {
    double x1, y1, x2, y2;
};
// The line of a major mark at angle a, which turns counter-clockwise on the
// screen from straight below the centre.
Segment majorMark(double a, Twips W, Twips H);

struct Dot {
    std::int16_t x, y;
};
// The point of a minor mark at angle a, on whole twips.
Dot minorMark(double a, Twips W, Twips H);

struct Corner {
    double left, top;
};
// The top-left corner of the hour numeral at angle a from the top, clockwise,
// for a numeral box of nw x nh.
Corner numeralCorner(double a, Twips W, Twips H, Twips nw, Twips nh);

// The text of numeral i, counted clockwise from the top: "24", "1", ... "23".
std::string numeralText(Int16 i);

}  // namespace velorina::clock
