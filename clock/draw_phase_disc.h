#pragma once

#include "platform/surface.h"

namespace velorina::clock {

// Draws the day and night disc for a value in degrees, centred at (x, y),
// after holding the event thread for a moment. Leaves the surface with
// DrawWidth 1, FillStyle 1 and the half disc's FillColor.
void DrawPhaseDisc(Surface& surface, double x, double y, double degrees, double radius);

}  // namespace velorina::clock
