#pragma once

#include <optional>
#include <string_view>

#include "platform/core/checked.h"
#include "platform/core/twips.h"

namespace velorina::year {

inline constexpr double kRingStep = 6.283184 / 365;

struct Place {
    double left;
    double top;
};

// Where the marker at ring angle a goes, for a laid-out area W x H and the
// ring's semi-axes Rx and Ry.
Place ringPlace(Twips W, Twips H, Twips Rx, Twips Ry, double a);

// The window title while the pointer is on day n.
std::string_view dayTitle(Int16 n);

// The x, in twips, where day n's night band ends on a form W twips wide; none
// for a number outside the year.
std::optional<Twips> bandEnd(Int16 n, Twips W);

}  // namespace velorina::year
