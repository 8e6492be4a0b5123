#include "phase_disc.h"

#include <chrono>

#include "platform/checked.h"
#include "platform/services.h"

namespace velorina::clock {

namespace {

constexpr std::chrono::milliseconds kPause{100};

// The half discs' angles, in the program's own values of a turn.
constexpr double kFullTurn = 6.283;
constexpr double kHalfTurn = 3.1415;

}  // namespace

std::int32_t discPhase(double degrees) { return roundToInt32(degrees) % 360; }

std::optional<DiscCase> discCase(std::int32_t d) {
    const double quarter = kHalfTurn / 2, threeQuarters = kHalfTurn / 2 * 3;
    if (d >= 0 && d < 90) {
        const double r = 1 - d / 90.0;
        return DiscCase{1, kLightColor, kDarkColor, -kFullTurn, -kHalfTurn, r, r};
    }
    if (d >= 90 && d < 180) {
        const double r = (d - 90) / 90.0;
        return DiscCase{2, kDarkColor, kLightColor, -kHalfTurn, -kFullTurn, r, r};
    }
    if (d >= 180 && d < 270) {
        const double r = 1 - (d - 180) / 90.0;
        return DiscCase{3, kDarkColor, kLightColor, -threeQuarters, -quarter, r, r == 0 ? 0 : 1 / r};
    }
    if (d >= 270 && d < 360) {
        const double r = (d - 270) / 90.0;
        return DiscCase{4, kLightColor, kDarkColor, -quarter, -threeQuarters, r, r == 0 ? 0 : 1 / r};
    }
    return std::nullopt;
}

void DrawPhaseDisc(Surface& surface, double x, double y, double degrees, double radius) {
    const std::int32_t d = discPhase(degrees);
    pauseEventThread(kPause);
    surface.setFillStyle(0);
    const Twips X = toSingle(x), Y = toSingle(y), R = toSingle(radius);
    if (const std::optional<DiscCase> c = discCase(d)) {
        // Each shape is outlined in its own fill colour, read back from the surface.
        surface.setFillColor(c->full);
        surface.circle(X, Y, R, surface.fillColor());
        surface.setFillColor(c->half);
        surface.circle(X, Y, R, surface.fillColor(), c->start, c->end);
        if (c->share != 0) surface.circle(X, Y, R, surface.fillColor(), std::nullopt, std::nullopt, c->aspect);
    }
    surface.setDrawWidth(1);
    surface.setFillStyle(1);
    surface.circle(X, Y, R, kOutlineColor);
}

}  // namespace velorina::clock
