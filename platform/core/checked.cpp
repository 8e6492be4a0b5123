/*
 * Range-checked conversions and 16-bit arithmetic that throw the overflow error where plain C++
 * would wrap or be undefined. The integer roundings share one helper, and the Int16 operators go
 * through Int16::from.
 */
#include "checked.h"

#include <cmath>
#include <limits>

#include "error.h"

namespace velorina {

namespace {

long long roundHalfEven(double v, long long lo, long long hi) {
    if (!std::isfinite(v)) throw RuntimeError::overflow();
    // 2.5 has remainder 0.5 and gives 2; 3.5 has remainder -0.5 and gives 4. The range is tested
    // after rounding, so for 16 bits 32767.4 passes but 32767.5 becomes 32768 and overflows.
    const double r = v - std::remainder(v, 1.0);  // remainder() rounds ties to even
    if (r < static_cast<double>(lo) || r > static_cast<double>(hi)) throw RuntimeError::overflow();
    return static_cast<long long>(r);
}

}  // namespace

Int16 Int16::from(long long v) {
    if (v < std::numeric_limits<std::int16_t>::min() || v > std::numeric_limits<std::int16_t>::max())
        throw RuntimeError::overflow();
    return Int16(static_cast<std::int16_t>(v));
}

// Operands are widened first, so even -32768 * -32768 is exact when from checks it.
Int16 operator+(Int16 a, Int16 b) { return Int16::from(static_cast<long long>(a.v_) + b.v_); }
Int16 operator-(Int16 a, Int16 b) { return Int16::from(static_cast<long long>(a.v_) - b.v_); }
Int16 operator*(Int16 a, Int16 b) { return Int16::from(static_cast<long long>(a.v_) * b.v_); }

std::int16_t roundToInt16(double v) {
    return static_cast<std::int16_t>(
        roundHalfEven(v, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

std::int32_t roundToInt32(double v) {
    return static_cast<std::int32_t>(
        roundHalfEven(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

float toSingle(double v) {
    // Tested before the cast, which is undefined for values beyond float's range.
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max()))
        throw RuntimeError::overflow();
    return static_cast<float>(v);
}

double checkedDouble(double v) {
    if (!std::isfinite(v)) throw RuntimeError::overflow();
    return v;
}

}  // namespace velorina
