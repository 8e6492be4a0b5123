/*
 * Paints the disc in layers, each over the last: a full circle, a half disc, an ellipse that moves
 * the border between the two colours, and the outline. The phase's case supplies colours, angles
 * and aspect.
 */
#include "draw_phase_disc.h"

#include <chrono>

#include "phase_disc.h"
#include "platform/core/checked.h"
#include "platform/core/pause.h"

namespace velorina::clock {

namespace {

constexpr std::chrono::milliseconds kPause{100};

}  // namespace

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
    // Set only after the shapes, which are therefore drawn in the caller's line width; the outline
    // comes last so that no shape covers it.
    surface.setDrawWidth(1);
    surface.setFillStyle(1);
    surface.circle(X, Y, R, kOutlineColor);
}

}  // namespace velorina::clock
