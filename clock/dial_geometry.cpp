/*
 * Turns an angle and the dial's size into twip positions for the marks and the hour numerals.
 * Offsets from the centre are floored before they are combined with it, so a negative one grows in
 * size: -10.2 becomes -11.
 */
#include "dial_geometry.h"

#include <cmath>

#include "platform/core/number_text.h"

namespace velorina::clock {

namespace {

// A length along the angle a, each rounded down, from the dial's centre.
double alongSin(double a, double length) { return checkedDouble(std::floor(std::sin(a) * length)); }
double alongCos(double a, double length) { return checkedDouble(std::floor(std::cos(a) * length)); }

}  // namespace

Segment majorMark(double a, Twips W, Twips H) {
    const double cx = static_cast<double>(W) / 2, cy = static_cast<double>(H) / 2;
    // At a = 0 the sine is 0 and the cosine 1, so the line runs from cy + 3200 to cy + 3500,
    // downwards, since y grows down the screen.
    return Segment{alongSin(a, kMajorMarkInner) + cx, alongCos(a, kMajorMarkInner) + cy,
                   alongSin(a, kMarkRadius) + cx, alongCos(a, kMarkRadius) + cy};
}

Dot minorMark(double a, Twips W, Twips H) {
    const double cx = static_cast<double>(W) / 2, cy = static_cast<double>(H) / 2;
    return Dot{roundToInt16(alongSin(a, kMarkRadius) + cx), roundToInt16(alongCos(a, kMarkRadius) + cy)};
}

Corner numeralCorner(double a, Twips W, Twips H, Twips nw, Twips nh) {
    const double left = static_cast<double>(W) / 2 - static_cast<double>(nw) / 2;
    const double top = static_cast<double>(H) / 2 - static_cast<double>(nh) / 2;
    // Subtracting the cosine puts a = 0 at the top; adding it, as the marks do, would start the
    // numerals at the bottom.
    return Corner{alongSin(a, kNumeralRadius) + left, top - alongCos(a, kNumeralRadius)};
}

std::string numeralText(Int16 i) { return i == 0 ? "24" : numberToText(i.value()); }

}  // namespace velorina::clock
