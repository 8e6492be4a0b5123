#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/color.h"

namespace velorina::clock {

inline constexpr Color kLightColor(0xC0FFFF);
inline constexpr Color kDarkColor(0x004080);
inline constexpr Color kOutlineColor(0x000000);

// The whole degrees below 360 that a degrees value shows: rounded to the
// nearest, halves to even, then the remainder with the dividend's sign.
std::int32_t discPhase(double degrees);

// How a phase is drawn: a full circle, a half disc over it, and an ellipse
// of the half disc's colour unless the share is 0.
struct DiscCase {
    int number;               // 1 to 4
    Color full, half;
    double start, end;        // the half disc's angles, both negative
    double share;             // r: the ellipse's size against the disc
    double aspect;            // the ellipse's aspect; for a share of 0 none is drawn
};
// None for a negative phase, which draws only the outline.
std::optional<DiscCase> discCase(std::int32_t d);

}  // namespace velorina::clock
