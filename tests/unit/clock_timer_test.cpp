#include <gtest/gtest.h>

#include "platform/core/time_of_day.h"

namespace velorina {
namespace {

struct TurnCase {
    long long msOfDay;
    long long minimum;
    long long delay;
};

class ClockTurn : public ::testing::TestWithParam<TurnCase> {};

// A once-a-second timer, 20 ms after each turn of the second.
TEST_P(ClockTurn, NextTickJustAfterTheTurn) {
    const TurnCase& c = GetParam();
    EXPECT_EQ(msToClockTurn(c.msOfDay, 1000, 20, c.minimum), c.delay);
}

INSTANTIATE_TEST_SUITE_P(
    OnceASecond, ClockTurn,
    ::testing::Values(TurnCase{0, 0, 20},             // at the turn: this second's tick is still to come
                      TurnCase{19, 0, 1},
                      TurnCase{20, 0, 1000},          // a tick on time waits a whole second
                      TurnCase{520, 0, 500},
                      TurnCase{10'999, 0, 21},        // late by most of a second: it catches up
                      TurnCase{86'399'999, 0, 21},    // across midnight
                      TurnCase{0, 500, 1020},         // a first tick waits at least half a second
                      TurnCase{600, 500, 1420},
                      TurnCase{400, 500, 620}));

}  // namespace
}  // namespace velorina
