#pragma once

#include <compare>
#include <cstdint>

namespace velorina {

// A 16-bit signed integer whose arithmetic raises the overflow error instead of
// wrapping, as control-array indices and small counts need.
class Int16 {
public:
    constexpr Int16() = default;
    constexpr Int16(std::int16_t v) : v_(v) {}  // NOLINT: implicit on purpose, like a literal
    // Narrowing from a wider value: out of range is an overflow.
    static Int16 from(long long v);

    constexpr std::int16_t value() const { return v_; }

    friend Int16 operator+(Int16 a, Int16 b);
    friend Int16 operator-(Int16 a, Int16 b);
    friend Int16 operator*(Int16 a, Int16 b);
    friend constexpr bool operator==(Int16 a, Int16 b) = default;
    friend constexpr auto operator<=>(Int16 a, Int16 b) = default;

private:
    std::int16_t v_ = 0;
};

// Rounding to an integer with halves to the even neighbour; out of range (or not
// a number) is the overflow error.
std::int16_t roundToInt16(double v);
std::int32_t roundToInt32(double v);

// Converts a double for a single-precision place or size; a value that no float
// can hold is an overflow.
float toSingle(double v);

// A checked double: a result that is infinite or not a number is an overflow.
double checkedDouble(double v);

}  // namespace velorina
