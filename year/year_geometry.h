#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/checked.h"
#include "platform/core/twips.h"

namespace velorina::year {

// The ring alone has a finer turn of its own, so that its 365th marker comes
// just short of the first.
inline constexpr double kRingTurn = 6.283184;
inline constexpr double kRingStep = kRingTurn / 365;

struct Place {
    double left;
    double top;
};

// Where the marker at ring angle a goes, for a laid-out area W x H and the
// ring's semi-axes Rx and Ry.
Place ringPlace(Twips W, Twips H, Twips Rx, Twips Ry, double a);

// The window title while the pointer is on day n.
std::string_view dayTitle(Int16 n);

// The day whose row of the table holds a date, as month 1-12 and day of the
// month. The table has no 29 February; that date takes the day of the 28th,
// the nearest before it.
Int16 dayOfDate(int month, int dayOfMonth);

// What a screen reader says of day n's night band, which ends at x = end on
// a form W twips wide; `date` is the day's date as the table gives it.
std::string nightSaid(std::string_view date, Twips end, Twips W);

// The x, in twips, where day n's night band ends on a form W twips wide; none
// for a number outside the year.
std::optional<Twips> bandEnd(Int16 n, Twips W);

}  // namespace velorina::year
