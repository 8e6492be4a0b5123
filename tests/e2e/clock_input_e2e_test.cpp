#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "clock_fixture.h"
#include "repaint_watch.h"
#include "x_session.h"
#include <X11/keysym.h>

using namespace e2e;

// The clock keeps ticking while input queues up faster than the program can
// draw the disc (0.1 s a drawing): keys sent twice as fast as that, then wheel
// notches faster still, all to the focused scroll bar. The seconds readout is
// watched through the X server's reports of its repaints; the scroll bar's
// value is read from its thumb on the screen.

namespace {

using Clock = std::chrono::steady_clock;

// A tick, one disc drawing that it may wait for, and some room for the test's
// own looking.
constexpr auto kLongestStill = std::chrono::milliseconds(1300);
constexpr int kKeyPresses = 80;
constexpr auto kKeyEvery = std::chrono::milliseconds(50);
constexpr int kWheelNotches = 40;
constexpr auto kNotchEvery = std::chrono::milliseconds(10);
constexpr auto kDrainDeadline = std::chrono::seconds(30);

// hScroll1 in the window: a column down its middle, its arrows included, and
// a point of its track that the thumb never reaches in this test.
const Rect kBarColumn{px(8760) + 12, px(360), 1, px(4815)};
const Point kTrackLow{px(8760) + 12, px(360) + px(4815) - 45};

// The rows of the track above the thumb. The track is the colour most of the
// column has; the thumb is the longest stretch of other colours, with the
// arrow that it touches at either end of its travel.
std::optional<int> trackAboveThumb(const Screenshot& column) {
    std::map<unsigned, int> counts;
    for (int y = 0; y < column.height(); ++y) ++counts[column.pixel(0, y)];
    const unsigned track =
        std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    int bestStart = -1, bestLength = 0, trackRows = 0, trackBefore = 0;
    for (int y = 0; y < column.height();) {
        if (column.pixel(0, y) == track) {
            ++trackRows, ++y;
            continue;
        }
        const int start = y;
        while (y < column.height() && column.pixel(0, y) != track) ++y;
        if (y - start > bestLength) bestStart = start, bestLength = y - start, trackBefore = trackRows;
    }
    if (bestStart < 0) return std::nullopt;
    return trackBefore;
}

class ClockInputE2E : public ClockE2E {
protected:
    // When each repaint of the seconds readout was seen.
    void look() {
        const double now = watch->repaints();
        if (now >= seen + 0.5) changes.push_back(Clock::now());
        seen = now;
    }
    // Keeps looking for a while: the pace at which the input is sent.
    void lookFor(std::chrono::milliseconds d) {
        const auto until = Clock::now() + d;
        do {
            look();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        } while (Clock::now() < until);
    }
    std::optional<int> thumb() {
        return trackAboveThumb(x.capture(Rect{area.x + kBarColumn.x, area.y + kBarColumn.y, 1, kBarColumn.height}));
    }
    // The scroll value the thumb shows, from where it stood one step from
    // either end: at the ends it touches an arrow.
    std::optional<int> value() {
        const auto t = thumb();
        if (!t) return std::nullopt;
        return 46 + static_cast<int>(std::lround((*t - at46) * 93.0 / (at139 - at46)));
    }
    // Waits, looking, until the thumb shows the value; the last value seen.
    std::optional<int> drainTo(int wanted) {
        std::optional<int> v;
        const auto until = Clock::now() + kDrainDeadline;
        while ((v = value()) != wanted && Clock::now() < until) lookFor(std::chrono::milliseconds(20));
        return v;
    }

    std::optional<RepaintWatch> watch;
    double seen = 0;
    std::vector<Clock::time_point> changes;
    int at46 = 0, at139 = 0;
};

TEST_F(ClockInputE2E, HeldKeysAndQuickWheelNotchesNeitherStopTheClockNorLoseAStep) {
    openClockAt("@2026-12-22 10:30:15");
    // The wheel turns what is under the pointer; the keys go to the focus,
    // which the scroll bar has from the start.
    x.movePointer(area.x + kTrackLow.x, area.y + kTrackLow.y);

    // Where the thumb stands one step from either end: the scroll bar starts
    // at 45, its Min, and End takes it to 140, its Max.
    std::optional<int> t, atMin;
    ASSERT_TRUE(x.waitFor([&] { return (atMin = thumb()).has_value(); }));
    x.key("Down");
    ASSERT_TRUE(x.waitFor([&] { return (t = thumb()).has_value() && *t > *atMin; })) << "the thumb did not move";
    at46 = *t;
    x.key("End");
    ASSERT_TRUE(x.waitFor([&] { return (t = thumb()).has_value() && *t > at46 + 200; })) << "the thumb did not move";
    const int atMax = *t;
    x.key("Up");
    ASSERT_TRUE(x.waitFor([&] { return (t = thumb()).has_value() && *t < atMax; })) << "the thumb did not move";
    at139 = *t;
    x.key("Home");
    ASSERT_TRUE(x.waitFor([&] { return thumb() == atMin; }));

    watch.emplace(x.displayName(), clock, kSecondsSpot);
    const auto start = Clock::now();
    for (int i = 0; i < kKeyPresses; ++i) {
        x.key("Down");
        lookFor(kKeyEvery);
    }
    const auto afterKeys = drainTo(45 + kKeyPresses);
    EXPECT_EQ(afterKeys, 45 + kKeyPresses) << "key presses lost";
    for (int i = 0; i < kWheelNotches; ++i) {
        x.press(4);  // one notch up
        lookFor(kNotchEvery);
    }
    const auto afterWheel = drainTo(45 + kKeyPresses - kWheelNotches);
    EXPECT_EQ(afterWheel, 45 + kKeyPresses - kWheelNotches) << "wheel notches lost";
    const auto end = Clock::now();

    std::vector<Clock::time_point> moments{start};
    moments.insert(moments.end(), changes.begin(), changes.end());
    moments.push_back(end);
    Clock::duration longest{};
    double longestAt = 0;
    for (std::size_t i = 1; i < moments.size(); ++i)
        if (moments[i] - moments[i - 1] > longest) {
            longest = moments[i] - moments[i - 1];
            longestAt = std::chrono::duration<double>(moments[i - 1] - start).count();
        }
    const double seconds = std::chrono::duration<double>(end - start).count();
    const double still = std::chrono::duration<double>(longest).count();
    std::printf("%zu changes of the seconds readout in %.1f s of queued input; longest still %.2f s, from %.1f s\n",
                changes.size(), seconds, still, longestAt);
    RecordProperty("longest_still_s", std::to_string(still));
    EXPECT_LE(longest, kLongestStill) << "the seconds readout stood still for " << still << " s from " << longestAt
                                      << " s on";
}

// A flood of keys, sent as fast as the X server takes them, then Ctrl+Q and
// then the close box: the program is never more than a drawing or two behind
// its input, where drawing the disc for each key would take 40 s.
TEST_F(ClockInputE2E, AFloodOfKeysHoldsUpNeitherCtrlQNorTheCloseBox) {
    constexpr int kFlood = 400;
    // Far less than one drawing for each key of the flood.
    constexpr auto kWellBehindTheFlood = std::chrono::seconds(5);
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "the close box" : "Ctrl+Q");
        openClockAt("@2026-12-22 10:30:15");
        for (int i = 0; i < kFlood; ++i) x.key(i % 2 ? "Up" : "Down");
        const auto sent = Clock::now();
        if (closeBox)
            x.closeWindow(clock);
        else
            x.key("q", XK_Control_L);
        const auto status = x.waitForExit(std::chrono::seconds(60));
        const double after = std::chrono::duration<double>(Clock::now() - sent).count();
        std::printf("%s behind %d keys: the program ended %.2f s later\n", closeBox ? "the close box" : "Ctrl+Q",
                    kFlood, after);
        ASSERT_EQ(status, 0);
        EXPECT_LT(Clock::now() - sent, kWellBehindTheFlood) << "ended only " << after << " s later";
    }
}

}  // namespace
