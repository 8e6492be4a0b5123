#pragma once

// Platform-internal: twips to the logical pixels that a control shows on.

#include <cmath>

#include "core/error.h"
#include "core/twips.h"

namespace velorina::detail {

// The logical pixel that a place or size in twips comes to, rounded half up.
// One far beyond any screen is an overflow, as it would be for the window
// system's 32-bit places.
inline int wholePixels(Twips t) {
    const double v = std::floor(static_cast<double>(t) / kTwipsPerPixel + 0.5);
    if (v > 1e7 || v < -1e7) throw RuntimeError::overflow();
    return static_cast<int>(v);
}

}  // namespace velorina::detail
