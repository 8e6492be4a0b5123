#include <gtest/gtest.h>

#include "clock/dial_geometry.h"

namespace velorina::clock {
namespace {

// PicLuna's inner size: 7815 x 7695 less a 2-pixel border, so both halves end in .5.
constexpr Twips W = 7755, H = 7635;
constexpr double cx = 3877.5, cy = 3817.5;

// The angle of mark k as the dial reaches it: by adding the step k times.
double accumulated(int k, double step) {
    double a = 0;
    for (int i = 0; i < k; ++i) a += step;
    return a;
}

TEST(ClockDialMarks, EveryFifthOfSixtyIsMajor) {
    int major = 0;
    for (Int16 k = 0; k < kMarkCount; k = k + 1) major += isMajorMark(k) ? 1 : 0;
    EXPECT_EQ(kMarkCount.value(), 60);
    EXPECT_EQ(major, 12);
    EXPECT_TRUE(isMajorMark(0));
    EXPECT_TRUE(isMajorMark(55));
    EXPECT_FALSE(isMajorMark(1));
    EXPECT_FALSE(isMajorMark(59));
}

struct MajorCase {
    int k;
    Segment expected;
};

class ClockMajorMarks : public ::testing::TestWithParam<MajorCase> {};

TEST_P(ClockMajorMarks, RunFromRadius3200To3500) {
    const auto& [k, e] = GetParam();
    const Segment m = majorMark(accumulated(k, kMarkStep), W, H);
    EXPECT_EQ(m.x1, e.x1);
    EXPECT_EQ(m.y1, e.y1);
    EXPECT_EQ(m.x2, e.x2);
    EXPECT_EQ(m.y2, e.y2);
}

// Mark 0 straight below the centre, 15 to the right (floor(sin(1.57075) * 3200)
// is 3199), 30 straight above.
INSTANTIATE_TEST_SUITE_P(Worked, ClockMajorMarks,
                         ::testing::Values(MajorCase{0, {cx, cy + 3200, cx, cy + 3500}},
                                           MajorCase{15, {cx + 3199, cy, cx + 3499, cy}},
                                           MajorCase{30, {cx, cy - 3200, cx, cy - 3500}}));

TEST(ClockMinorMarks, AreWholeTwipsWithHalvesToEven) {
    // Mark 1 lies 365 right of and 3480 below the centre: 4242.5 and 7297.5
    // round to their even neighbours.
    const Dot d = minorMark(accumulated(1, kMarkStep), W, H);
    EXPECT_EQ(d.x, 4242);
    EXPECT_EQ(d.y, 7298);
    // With a whole-numbered half width nothing is rounded across.
    const Dot e = minorMark(accumulated(1, kMarkStep), 7800, 7600);
    EXPECT_EQ(e.x, 3900 + 365);
    EXPECT_EQ(e.y, 3800 + 3480);
}

struct NumeralCase {
    int i;
    const char* text;
    double dx, dy;  // from (W/2 - nw/2, H/2 - nh/2)
};

class ClockNumerals : public ::testing::TestWithParam<NumeralCase> {};

TEST_P(ClockNumerals, StandOnTheRingBy2800) {
    const auto& [i, text, dx, dy] = GetParam();
    const Twips nw = 300, nh = 315;
    const Corner c = numeralCorner(accumulated(i, kNumeralStep), W, H, nw, nh);
    EXPECT_EQ(c.left, cx - 150 + dx);
    EXPECT_EQ(c.top, cy - 157.5 + dy);
    EXPECT_EQ(numeralText(static_cast<std::int16_t>(i)), text);
}

// 24 at the top, 6 right, 12 below and 18 left, clockwise; 5 is placed as if
// it were as wide as "12".
INSTANTIATE_TEST_SUITE_P(Worked, ClockNumerals,
                         ::testing::Values(NumeralCase{0, "24", 0, -2800}, NumeralCase{5, "5", 2704, -724},
                                           NumeralCase{6, "6", 2799, 0}, NumeralCase{12, "12", 0, 2800},
                                           NumeralCase{18, "18", -2800, 1}, NumeralCase{23, "23", -726, -2704}));

}  // namespace
}  // namespace velorina::clock
