#pragma once

#include <numbers>

namespace velorina {

// The designs' own values of a full turn and of half a turn. They are not
// 2 pi and its half: the dial's marks, the hands and the disc's halves fall
// where these put them.
inline constexpr double kDesignTurn = 6.283;
inline constexpr double kDesignHalfTurn = 3.1415;

// A true full turn, 2 pi, for what the platform itself measures in radians.
inline constexpr double kTrueTurn = 2 * std::numbers::pi;

}  // namespace velorina
