/*
 * Checks the two steps from an angle to the shapes of the disc. discPhase turns degrees into a
 * whole remainder of 360, and discCase picks one of four cases by quarter, with its colours, arc
 * ends, share and aspect. A negative phase passes the first step and yields no case in the second.
 */
#include <gtest/gtest.h>

#include "clock/phase_disc.h"
#include "platform/core/error.h"

namespace velorina::clock {
namespace {

struct PhaseCase {
    double degrees;
    std::int32_t d;
};

class ClockDiscPhase : public ::testing::TestWithParam<PhaseCase> {};

// The order matters: 359.5 rounds to 360 and only then wraps to 0. The remainder keeps the sign of
// the angle, so -30 stays -30, while -360.5 rounds to -360 and gives 0.
TEST_P(ClockDiscPhase, RoundsHalvesToEvenThenTakesTheRemainder) {
    EXPECT_EQ(discPhase(GetParam().degrees), GetParam().d);
}

INSTANTIATE_TEST_SUITE_P(Worked, ClockDiscPhase,
                         ::testing::Values(PhaseCase{45, 45}, PhaseCase{359.5, 0}, PhaseCase{360, 0},
                                           PhaseCase{44.5, 44}, PhaseCase{45.5, 46}, PhaseCase{89.5, 90},
                                           PhaseCase{0.5, 0}, PhaseCase{-30, -30}, PhaseCase{-360.5, 0},
                                           PhaseCase{719, 359}, PhaseCase{140, 140}));

// 2147483647 is the last value that fits and leaves 127; one more overflows before any remainder
// is taken.
TEST(ClockDiscPhase, BeyondThirtyTwoBitsIsAnOverflow) {
    EXPECT_THROW(discPhase(2147483648.0), RuntimeError);
    EXPECT_EQ(discPhase(2147483647.0), 2147483647 % 360);
}

struct CaseRow {
    std::int32_t d;
    int number;
    Color full, half;
    double start, end, share, aspect;
};

const Color light(0xC0FFFF), dark(0x004080);

class ClockDiscCases : public ::testing::TestWithParam<CaseRow> {};

// Boundaries belong to the later quarter: 90 is case 2, 180 case 3, 270 case 4. The share falls
// from 1 in cases 1 and 3 and rises from 0 in cases 2 and 4, so 140 gives (140 - 90) / 90 = 50 /
// 90.
TEST_P(ClockDiscCases, ChooseTheShapes) {
    const CaseRow& e = GetParam();
    const std::optional<DiscCase> c = discCase(e.d);
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->number, e.number);
    EXPECT_EQ(c->full, e.full);
    EXPECT_EQ(c->half, e.half);
    EXPECT_DOUBLE_EQ(c->start, e.start);
    EXPECT_DOUBLE_EQ(c->end, e.end);
    EXPECT_DOUBLE_EQ(c->share, e.share);
    // The aspect equals the share in cases 1 and 2 and its reciprocal in cases 3 and 4, as 0.5
    // gives 2 at 225. At share 0 it is left unchecked.
    if (e.share != 0) {
        EXPECT_DOUBLE_EQ(c->aspect, e.aspect);
    }
}

// Upper half -6.283 to -3.1415, lower half the other way round; right half
// -4.71225 to -1.57075, left half the other way round.
INSTANTIATE_TEST_SUITE_P(
    Multiples, ClockDiscCases,
    ::testing::Values(CaseRow{0, 1, light, dark, -6.283, -3.1415, 1, 1},
                      CaseRow{45, 1, light, dark, -6.283, -3.1415, 0.5, 0.5},
                      CaseRow{89, 1, light, dark, -6.283, -3.1415, 1 - 89 / 90.0, 1 - 89 / 90.0},
                      CaseRow{90, 2, dark, light, -3.1415, -6.283, 0, 0},
                      CaseRow{135, 2, dark, light, -3.1415, -6.283, 0.5, 0.5},
                      CaseRow{140, 2, dark, light, -3.1415, -6.283, 50.0 / 90, 50.0 / 90},
                      CaseRow{180, 3, dark, light, -4.71225, -1.57075, 1, 1},
                      CaseRow{225, 3, dark, light, -4.71225, -1.57075, 0.5, 2},
                      CaseRow{270, 4, light, dark, -1.57075, -4.71225, 0, 0},
                      CaseRow{315, 4, light, dark, -1.57075, -4.71225, 0.5, 2},
                      CaseRow{359, 4, light, dark, -1.57075, -4.71225, 89.0 / 90, 90.0 / 89}));

// -1 is the nearest phase below case 1, which begins at 0.
TEST(ClockDiscCases, NegativePhasesDrawNoShapes) {
    EXPECT_FALSE(discCase(-30).has_value());
    EXPECT_FALSE(discCase(-1).has_value());
}

}  // namespace
}  // namespace velorina::clock
