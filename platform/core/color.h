#pragma once

#include <cstdint>

namespace velorina {

// A colour as the designs write it: 0xBBGGRR, red in the low byte.
class Color {
public:
    constexpr explicit Color(std::uint32_t bgr) : bgr_(bgr & 0xFFFFFFu) {}

    constexpr std::uint32_t bgr() const { return bgr_; }
    constexpr int red() const { return static_cast<int>(bgr_ & 0xFFu); }
    constexpr int green() const { return static_cast<int>((bgr_ >> 8) & 0xFFu); }
    constexpr int blue() const { return static_cast<int>((bgr_ >> 16) & 0xFFu); }
    // The same colour as 0xRRGGBB, the order that image formats use.
    constexpr std::uint32_t rgb() const {
        return (static_cast<std::uint32_t>(red()) << 16) | (static_cast<std::uint32_t>(green()) << 8) |
               static_cast<std::uint32_t>(blue());
    }

    friend constexpr bool operator==(Color, Color) = default;

private:
    std::uint32_t bgr_;
};

}  // namespace velorina
