/*
 * Checks where the three hands end for given times and how the digits read, then that a face is
 * built from a single reading of the clock. Hand ends are compared as offsets from a fixed centre.
 * The last tests install a scripted time source that moves on at each call, so a second reading
 * would show both in the count and in the result.
 */
#include <gtest/gtest.h>

#include <vector>

#include "clock/hands.h"

namespace velorina::clock {
namespace {

constexpr Twips cx = 3877.5, cy = 3817.5;

struct Offset {
    double dx, dy;
};

struct HandCase {
    TimeOfDay t;
    Offset second, minute, hour;
};

// The centre's halves are exact in binary, so the subtraction adds no error and plain equality
// holds.
void expectAt(Point p, Offset o, const char* hand) {
    EXPECT_EQ(p.x - cx, o.dx) << hand;
    EXPECT_EQ(p.y - cy, o.dy) << hand;
}

class ClockHandEnds : public ::testing::TestWithParam<HandCase> {};

// The hour hand turns once in 24 hours, so 6:00 points right and 12:00 down. At 0:15 it has turned
// 15 x 0.25 = 3.75 degrees, which gives 164 right and 2494 up.
TEST_P(ClockHandEnds, WorkedTimes) {
    const HandCase& c = GetParam();
    const HandEnds e = handEnds(c.t, cx, cy);
    expectAt(e.second, c.second, "second");
    expectAt(e.minute, c.minute, "minute");
    expectAt(e.hour, c.hour, "hour");
}

// Offsets from the centre, y downwards. At 12:00 the hour hand ends 1 twip right
// of the vertical, and at 18:00 sin theta * 2500 falls just short of -2500.
INSTANTIATE_TEST_SUITE_P(
    Worked, ClockHandEnds,
    ::testing::Values(HandCase{{0, 0, 0}, {0, -3200}, {0, -3000}, {0, -2500}},
                      HandCase{{6, 0, 0}, {0, -3200}, {0, -3000}, {2500, 0}},
                      HandCase{{12, 0, 0}, {0, -3200}, {0, -3000}, {1, 2500}},
                      HandCase{{18, 0, 0}, {0, -3200}, {0, -3000}, {-2499, 1}},
                      HandCase{{0, 15, 0}, {0, -3200}, {3000, 0}, {164, -2494}},
                      HandCase{{10, 30, 15}, {3200, 0}, {-78, 2999}, {957, 2310}},
                      HandCase{{23, 59, 59}, {-335, -3182}, {-5, -2999}, {-11, -2499}}));

TEST(ClockHands, HourHandIgnoresTheSeconds) {
    const HandEnds a = handEnds({10, 30, 0}, cx, cy), b = handEnds({10, 30, 59}, cx, cy);
    EXPECT_EQ(a.hour.x, b.hour.x);
    EXPECT_EQ(a.hour.y, b.hour.y);
    // The minute hand does carry the seconds, so 59 of them move it.
    EXPECT_NE(a.minute.x, b.minute.x);
}

TEST(ClockFace, ReadoutHasNoLeadingZeros) {
    const ClockFace f = clockFace({7, 5, 3}, cx, cy);
    EXPECT_EQ(f.hour, "7");
    EXPECT_EQ(f.minute, "5");
    EXPECT_EQ(f.second, "3");
    const ClockFace g = clockFace({0, 0, 0}, cx, cy);
    // Zero has to print as one digit, not as an empty string.
    EXPECT_EQ(g.hour + g.minute + g.second, "000");
}

// A clock that moves on at every reading, as the real one may between three.
class SteppingClock {
public:
    explicit SteppingClock(std::vector<TimeOfDay> readings) : readings_(std::move(readings)) {
        // Serves the readings in order and repeats the last one when they run out, while reads_
        // goes on counting. The list needs at least one reading, since at() throws on an empty
        // one.
        previous_ = setTimeOfDaySource([this] { return readings_.at(std::min(reads_++, readings_.size() - 1)); });
    }
    ~SteppingClock() { setTimeOfDaySource(previous_); }
    std::size_t reads() const { return reads_; }

private:
    std::vector<TimeOfDay> readings_;
    std::size_t reads_ = 0;
    TimeOfDaySource previous_;
};

// Separate readings of hour, minute and second, in that order, would give 10:0:0, almost an hour
// behind.
TEST(ClockFace, TurnOfAMinuteIsReadOnce) {
    SteppingClock clock({{10, 59, 59, 999}, {11, 0, 0, 0}, {11, 0, 0, 1}});
    const ClockFace f = readClockFace(cx, cy);
    EXPECT_EQ(clock.reads(), 1u);
    EXPECT_EQ(f.hour + ":" + f.minute + ":" + f.second, "10:59:59");
    expectAt(f.ends.second, {-335, -3182}, "second");
    expectAt(f.ends.minute, {-5, -2999}, "minute");
    expectAt(f.ends.hour, {658, 2412}, "hour");
}

// Here separate readings would show 23:0:0. The hour hand must also stay just left of the top, at
// -11, rather than jump to the new day's start.
TEST(ClockFace, TurnOfTheDayIsReadOnce) {
    SteppingClock clock({{23, 59, 59, 999}, {0, 0, 0, 0}, {0, 0, 0, 1}});
    const ClockFace f = readClockFace(cx, cy);
    EXPECT_EQ(clock.reads(), 1u);
    EXPECT_EQ(f.hour + ":" + f.minute + ":" + f.second, "23:59:59");
    expectAt(f.ends.hour, {-11, -2499}, "hour");
}

}  // namespace
}  // namespace velorina::clock
