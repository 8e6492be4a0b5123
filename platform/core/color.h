#pragma once

#include <cstdint>

namespace velorina {

// A colour as the designs write it: 0xBBGGRR, red in the low byte.
class Color {
public:
    constexpr explicit Color(std::uint32_t bgr) : bgr_(bgr & 0xFFFFFFu) {}

    constexpr int red() const { return static_cast<int>(bgr_ & 0xFFu); }
    constexpr int green() const { return static_cast<int>((bgr_ >> 8) & 0xFFu); }
    constexpr int blue() const { return static_cast<int>((bgr_ >> 16) & 0xFFu); }

    friend constexpr bool operator==(Color, Color) = default;

private:
    std::uint32_t bgr_;
};

}  // namespace velorina
