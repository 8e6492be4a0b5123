#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "overflows.h"
#include "platform/core/error.h"
#include "platform/core/pixels.h"

using velorina::RuntimeError;
using velorina::detail::devicePixels;
using velorina::detail::twipsToDevice;
using velorina::detail::wholePixels;

using unit_testing::overflows;

// Half a pixel goes up, on either side of the corner: -7.5 twips is -0.5 of
// a pixel and lands on pixel 0, as 7.5 twips lands on pixel 1.
TEST(Pixels, TwipsRoundHalfUpToLogicalPixels) {
    struct Case {
        float twips;
        int pixel;
    };
    const Case cases[] = {{0, 0},        {7.4f, 0},     {7.5f, 1},     {22.5f, 2},   {-7.5f, 0},
                          {-7.6f, -1},   {-22.5f, -1},  {2149.5f, 143}, {10395, 693}, {14992.5f, 1000},
                          {1.5e8f, 10000000}};
    for (const Case& c : cases) EXPECT_EQ(wholePixels(c.twips), c.pixel) << c.twips << " twips";
}

// The device pixel is the logical place times the ratio, rounded once: at 2 a
// quarter of a logical pixel is half a device pixel and goes up.
TEST(Pixels, DevicePixelsRoundTheScaledPlaceOnce) {
    struct Case {
        double twips, ratio;
        int pixel;
    };
    const Case cases[] = {{3.75, 2, 1},   {3.7, 2, 0},     {5, 1.5, 1},     {4.9, 1.5, 0},
                          {7.5, 1, 1},    {-3.75, 2, 0},   {2149.5, 2, 287}, {2149.5, 1.25, 179},
                          {15, 1.25, 1},  {22.5, 1.25, 2}, {30, 1.25, 3}};
    for (const Case& c : cases) EXPECT_EQ(twipsToDevice(c.twips, c.ratio), c.pixel) << c.twips << " at " << c.ratio;
    // Pen widths and picture sizes given in logical pixels.
    EXPECT_EQ(devicePixels(1, 1.5), 2);
    EXPECT_EQ(devicePixels(2, 1.25), 3);
    EXPECT_EQ(devicePixels(8, 1.25), 10);
    EXPECT_EQ(devicePixels(32, 1.5), 48);
}

// Beyond ten million logical pixels either way, or not a number, a place is an
// overflow whatever the ratio, so no device pixel leaves 32 bits.
TEST(Pixels, PlacesBeyondAnyScreenOverflow) {
    const double far = 1.5e8 + 15, nan = std::numeric_limits<double>::quiet_NaN(),
                 inf = std::numeric_limits<double>::infinity();
    for (double twips : {far, -far, 1e12, nan, inf, -inf}) {
        EXPECT_TRUE(overflows([&] { return wholePixels(twips); })) << twips;
        EXPECT_TRUE(overflows([&] { return twipsToDevice(twips, 2); })) << twips;
    }
    EXPECT_TRUE(overflows([] { return devicePixels(1e7 + 1, 1); }));
    EXPECT_EQ(twipsToDevice(-1.5e8, 3), -30000000);
}
