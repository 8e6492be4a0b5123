/*
 * Reduces a degrees value to a phase and picks the colours, angles and ellipse that draw it, one
 * case for each quarter turn.
 */
#include "phase_disc.h"

#include "platform/core/checked.h"
#include "platform/core/turns.h"

namespace velorina::clock {

std::int32_t discPhase(double degrees) { return roundToInt32(degrees) % 360; }

std::optional<DiscCase> discCase(std::int32_t d) {
    const double quarter = kDesignHalfTurn / 2, threeQuarters = kDesignHalfTurn / 2 * 3;
    if (d >= 0 && d < 90) {
        // The ellipse shrinks as d grows: 45 gives 0.5, so dark covers half the disc plus half of
        // the rest, leaving a quarter lit.
        const double r = 1 - d / 90.0;
        return DiscCase{1, kLightColor, kDarkColor, -kDesignTurn, -kDesignHalfTurn, r, r};
    }
    if (d >= 90 && d < 180) {
        const double r = (d - 90) / 90.0;
        return DiscCase{2, kDarkColor, kLightColor, -kDesignHalfTurn, -kDesignTurn, r, r};
    }
    if (d >= 180 && d < 270) {
        const double r = 1 - (d - 180) / 90.0;
        return DiscCase{3, kDarkColor, kLightColor, -threeQuarters, -quarter, r, r == 0 ? 0 : 1 / r};
    }
    if (d >= 270 && d < 360) {
        const double r = (d - 270) / 90.0;
        // At d = 270 the share is 0, and the test avoids dividing by it.
        return DiscCase{4, kLightColor, kDarkColor, -quarter, -threeQuarters, r, r == 0 ? 0 : 1 / r};
    }
    return std::nullopt;
}

}  // namespace velorina::clock
