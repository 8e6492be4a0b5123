#pragma once

// Twips become pixels here and nowhere else: logical pixels of 15 twips, and
// device pixels, the logical ones times the screen's device-pixel ratio.

#include <cmath>

#include "error.h"
#include "twips.h"

namespace velorina::detail {

// A rectangle of logical pixels: the corner and the size.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

// Farther from the corner than this, in logical pixels, a place is an
// overflow: it is beyond any screen, and the window system's places are
// 32 bits, so its device pixels must stay well inside those.
inline constexpr double kFarthestPixel = 1e7;

// Logical pixels, not rounded: what bounds round outwards from.
inline double logicalPixels(double twips) { return twips / kTwipsPerPixel; }

// A length or place in logical pixels on the device pixel it comes to, a half
// rounded up: two places on the same pixel always paint the same pixels.
inline int devicePixels(double logical, double ratio) {
    if (!(std::fabs(logical) <= kFarthestPixel)) throw RuntimeError::overflow();
    return static_cast<int>(std::floor(logical * ratio + 0.5));
}

// Logical pixels back to twips, in single precision as the screens keep them:
// the pointer's place, a widget's or a picture's size.
inline Twips twipsOf(double logical) { return static_cast<Twips>(logical * kTwipsPerPixel); }

// Twips on the logical pixel a control is placed or painted at.
inline int wholePixels(double twips) { return devicePixels(logicalPixels(twips), 1.0); }

// Twips on the device pixel of a drawing at that ratio.
inline int twipsToDevice(double twips, double ratio) { return devicePixels(logicalPixels(twips), ratio); }

}  // namespace velorina::detail
