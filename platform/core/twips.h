#pragma once

namespace velorina {

// Places and sizes are twips, 1/1440 inch, kept in single precision exactly as
// the screens hand them over. Only the platform turns them into pixels.
using Twips = float;

inline constexpr double kTwipsPerPixel = 15.0;

}  // namespace velorina
