/*
 * Pins the limits of checked 16-bit arithmetic and of the rounding conversions, with values on
 * both sides of each edge. overflows() runs a lambda and tells whether it ended in the overflow
 * error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "overflows.h"
#include "platform/core/checked.h"
#include "platform/core/error.h"

using velorina::Int16;
using velorina::RuntimeError;

using unit_testing::overflows;

TEST(CheckedInt16, ArithmeticInRangeIsExact) {
    EXPECT_EQ((Int16(365) + Int16(100)).value(), 465);
    EXPECT_EQ((Int16(272) - Int16(180)).value(), 92);
    EXPECT_EQ((Int16(22) * Int16(90)).value(), 1980);
    EXPECT_EQ((Int16(32667) + Int16(100)).value(), 32767);
    EXPECT_EQ((Int16(-32668) - Int16(100)).value(), -32768);
    // The largest multiple of 22 that fits: 22 x 1489 = 32758, while 22 x 1490 = 32780 is refused
    // below.
    EXPECT_EQ((Int16(22) * Int16(1489)).value(), 32758);
}

TEST(CheckedInt16, OverflowIsTheRuntimeError) {
    EXPECT_TRUE(overflows([] { return Int16(32668) + Int16(100); }));
    EXPECT_TRUE(overflows([] { return Int16(-32768) - Int16(1); }));
    EXPECT_TRUE(overflows([] { return Int16(22) * Int16(1490); }));
    // The negative range is one longer than the positive, so 32768 has no place.
    EXPECT_TRUE(overflows([] { return Int16(-32768) * Int16(-1); }));
    EXPECT_TRUE(overflows([] { return Int16::from(40000); }));
}

// 44.5 goes down to 44 but 45.5 up to 46; 2.4999 is no half and simply goes to the nearest.
TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    const struct {
        double in;
        int out;
    } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
                 {44.5, 44}, {45.5, 46}, {89.5, 90}, {359.5, 360}, {2.4999, 2}, {-30, -30}};
    for (const auto& c : cases) {
        EXPECT_EQ(velorina::roundToInt16(c.in), c.out) << c.in;
        EXPECT_EQ(velorina::roundToInt32(c.in), c.out) << c.in;
    }
}

TEST(Rounding, OutOfRangeOrNotANumberOverflows) {
    EXPECT_EQ(velorina::roundToInt16(32767.4), 32767);
    // Range is judged after rounding: 32767.4 becomes 32767 and fits, but 32767.5 goes to the even
    // 32768.
    EXPECT_TRUE(overflows([] { return velorina::roundToInt16(32767.5); }));
    EXPECT_TRUE(overflows([] { return velorina::roundToInt16(-32768.6); }));
    EXPECT_EQ(velorina::roundToInt32(-2147483648.0), std::numeric_limits<std::int32_t>::min());
    EXPECT_TRUE(overflows([] { return velorina::roundToInt32(2147483647.5); }));
    EXPECT_TRUE(overflows([] { return velorina::roundToInt32(std::nan("")); }));
    // Finite as a double, but above the largest float, about 3.4e38.
    EXPECT_TRUE(overflows([] { return velorina::toSingle(1e39); }));
    EXPECT_TRUE(overflows([] { return velorina::toSingle(INFINITY); }));
    EXPECT_EQ(velorina::toSingle(2149.5), 2149.5f);
}
