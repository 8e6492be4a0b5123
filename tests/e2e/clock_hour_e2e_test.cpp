#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "clock_fixture.h"
#include "repaint_watch.h"
#include "x_session.h"

using namespace e2e;

// An hour of the clock screen at forty times the speed, read only through the
// X server. The hands are read from pictures of the dial: each hand by its
// colour, its angle from its pixels. The seconds readout is not read as text:
// the server reports every repaint of it, and each change of the readout is
// one repaint of it, so the count of repaints is the count of seconds shown.
// That count has to match the seconds the hands moved on, at every look; the
// readout's picture for a second has to be the same each time that second
// comes round and differ between seconds. What the digits say is left to the
// screen tests, which read the captions.

namespace {

// Forty simulated seconds to a real one: the hour takes 90 s, and a tick
// still has 24 ms of real time before its second is over.
constexpr int kSpeed = 40;
constexpr int kHour = 3600;
constexpr int kLookEvery = 300;  // simulated seconds
// Enough seconds at the start and at the end to find the same minute and
// second in both, however late the test looks.
constexpr int kStretch = 40;
constexpr double kHandTolerance = 1.5;  // degrees
constexpr int kSecondsPerMissAllowed = 300;

// The program's clock runs on the real wall clock, only faster.
using WallClock = std::chrono::system_clock;

// What is read of the screen: the dial's inner area and, right of it, the readout.
const Rect kPicture{static_cast<int>(kInnerLeftPx), static_cast<int>(kInnerTopPx),
                    px(10800 + 975) - static_cast<int>(kInnerLeftPx), px(7635)};
// Label2(0), (1) and (2): hour, minute and second, inside the picture.
Rect readout(int i) { return Rect{px(8400 + 1200 * i) - kPicture.x, px(6240) - kPicture.y, px(975), px(615)}; }

std::string clockText(int seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

// One picture, read.
struct Face {
    TimeSeen time;
    HandsSeen hands;
    std::vector<Screenshot> readout;
    double repaints;  // of the seconds readout, before the picture
    WallClock::time_point taken;
    double takingSeconds;  // real time the picture took: the moment is that uncertain
};

std::optional<Face> look(RepaintWatch& watch) {
    const auto before = WallClock::now();
    RepaintWatch::Shot shot = watch.take(kPicture);
    const auto after = WallClock::now();
    const auto hands = readHands(shot.picture, Point{kPicture.x, kPicture.y});
    if (!hands) return std::nullopt;
    const auto time = readTime(*hands, kHandTolerance);
    if (!time) return std::nullopt;
    std::vector<Screenshot> labels;
    for (int i = 0; i < 3; ++i) labels.push_back(shot.picture.crop(readout(i)));
    return Face{*time, *hands, std::move(labels), shot.repaints, before + (after - before) / 2,
                std::chrono::duration<double>(after - before).count()};
}

// Pixels of one hand in `a` that are not in `b`, unless a hand that lies
// above it in `b` covers them there.
std::size_t moved(const std::vector<std::size_t>& a, const std::vector<std::size_t>& b,
                  const std::vector<const std::vector<std::size_t>*>& aboveInB) {
    const std::set<std::size_t> there(b.begin(), b.end());
    std::set<std::size_t> covered;
    for (const auto* above : aboveInB) covered.insert(above->begin(), above->end());
    std::size_t count = 0;
    for (std::size_t p : a) count += !there.contains(p) && !covered.contains(p);
    return count;
}

class ClockHourE2E : public ClockE2E {
protected:
    // A picture whose hands can be read; a picture taken while the program
    // is still sending a frame may catch some of it and not the rest.
    Face readableFace(RepaintWatch& watch) {
        std::optional<Face> face;
        EXPECT_TRUE(x.waitFor([&] { return (face = look(watch)).has_value(); }, 5s))
            << "the hands show no time of day";
        if (!face) throw std::runtime_error("unreadable");
        return std::move(*face);
    }

    // What is wrong with a face, measured from the first: nothing if empty.
    std::string disagreement(const Face& f) const {
        const double ticks = f.repaints - first->repaints;
        if (std::abs(ticks - std::round(ticks)) > 1e-9) return "part of the seconds readout was repainted alone";
        if (const int n = uncounted(f) - missesAllowed(f); n > 0)
            return "by " + clockText(f.time.seconds) + " the seconds readout had missed " + std::to_string(n) +
                   " seconds more: the hands moved on " + std::to_string(f.time.seconds - first->time.seconds) +
                   " s, the readout changed " + std::to_string(std::lround(ticks)) + " times";
        const auto seen = secondsReadout.find(f.time.seconds % 60);
        if (seen != secondsReadout.end() && !(seen->second == f.readout[2]))
            return "the seconds readout looks different from the last time at second " +
                   std::to_string(f.time.seconds % 60);
        return {};
    }

    // At forty times the speed a tick has 24 ms of real time before its
    // second is over; on a machine busy with other work two ticks now and then
    // reach the screen in one frame, and the readout's one repaint for both
    // counts as a second missed. A second missed in every five minutes is the
    // machine's; a fault of the program's (a tick lost, a clock that drifts
    // past a turn) misses far more.
    int missesAllowed(const Face& f) const { return (f.time.seconds - first->time.seconds) / kSecondsPerMissAllowed; }

    // Seconds the hands moved on that the readout did not show, beyond those
    // already reported.
    int uncounted(const Face& f) const {
        const int shown = static_cast<int>(std::lround(f.repaints - first->repaints));
        return f.time.seconds - first->time.seconds - shown - missed;
    }

    // Simulated seconds the hands are ahead of the program's clock, as the
    // test's own clock reckons it.
    double drift(const Face& f) const {
        const double simulated = std::chrono::duration<double>(f.taken - first->taken).count() * kSpeed;
        return (f.time.seconds - first->time.seconds) - simulated;
    }
    // A shown second lags the program's clock by under two: a second until
    // the next tick, and that tick late by less than one, or its second would
    // be missed. So at two faces the lags differ by under two seconds; and the
    // moment of a picture is known to within the time it took.
    double driftAllowed(const Face& f) const { return 2 + (f.takingSeconds + first->takingSeconds) / 2 * kSpeed; }

    // A face that agrees with the first. Three in a row that do not, fail,
    // and seconds the readout missed are reported once: later faces are
    // measured from there.
    Face agreeingFace(RepaintWatch& watch) {
        for (int attempt = 1;; ++attempt) {
            Face f = readableFace(watch);
            const std::string why = disagreement(f);
            if (why.empty()) return f;
            if (attempt == 3) {
                ADD_FAILURE() << why;
                missed += uncounted(f);
                return f;
            }
        }
    }

    void learnReadout(const Face& f) {
        const int s = f.time.seconds % 60;
        if (secondsReadout.contains(s)) return;
        for (const auto& [other, picture] : secondsReadout)
            EXPECT_FALSE(picture == f.readout[2]) << "the seconds readout looks the same at " << other << " and " << s;
        secondsReadout.emplace(s, f.readout[2]);
    }

    std::optional<Face> first;
    int missed = 0;
    std::map<int, Screenshot> secondsReadout;  // by the second the hands show
};

TEST_F(ClockHourE2E, AnHourAtFortyTimesSpeedTicksOnceASecondAndTheHandsKeepTime) {
    openClockAt("@2026-12-22 10:00:00 x" + std::to_string(kSpeed));
    x.movePointer(0, 0);  // off the window: nothing of it changes under the pointer
    RepaintWatch watch(x.displayName(), clock, kSecondsSpot);

    // The first face counts when the next one agrees with it: a picture that
    // caught half a frame would put every later count out by one.
    ASSERT_TRUE(x.waitFor([&] {
        first = readableFace(watch);
        if (disagreement(readableFace(watch)).empty()) return true;
        first.reset();
        return false;
    })) << "no two pictures in a row agree";
    std::printf("first look: %s\n", clockText(first->time.seconds).c_str());

    // Seconds take 25 ms of real time: far longer than kStretch of them means the hands stopped.
    auto until = WallClock::now() + 5s;
    std::map<int, Face> atStart;  // by the time shown
    for (Face f = agreeingFace(watch); f.time.seconds < first->time.seconds + kStretch; f = agreeingFace(watch)) {
        ASSERT_TRUE(WallClock::now() < until) << "the hands stopped at " << clockText(f.time.seconds);
        learnReadout(f);
        atStart.emplace(f.time.seconds, std::move(f));
    }
    ASSERT_GE(secondsReadout.size(), 10u) << "too few seconds seen to know the readout";

    double worstDrift = 0, worstHand = 0;
    for (int look = 1; look * kLookEvery <= kHour; ++look) {
        const double due = first->repaints + look * kLookEvery;
        const auto deadline = std::chrono::seconds(3 * kLookEvery / kSpeed);
        ASSERT_TRUE(x.waitFor([&] { return watch.repaints() >= due; }, deadline))
            << "the seconds readout changed " << watch.repaints() - first->repaints << " times in "
            << std::chrono::duration<double>(WallClock::now() - first->taken).count() << " s of real time, "
            << kSpeed << " a second wanted";
        const Face f = agreeingFace(watch);
        learnReadout(f);
        EXPECT_LE(std::abs(drift(f)), driftAllowed(f))
            << "at " << clockText(f.time.seconds) << " the hands are " << drift(f) << " s off the simulated clock";
        worstDrift = std::max(worstDrift, std::abs(drift(f)));
        worstHand = std::max(worstHand, f.time.worstOffset);
        std::printf("%s after %.1f s: %+.2f s off the simulated clock, hands within %.2f degrees\n",
                    clockText(f.time.seconds).c_str(), std::chrono::duration<double>(f.taken - first->taken).count(),
                    drift(f), f.time.worstOffset);
    }

    // An hour on, at the same minute and second as at the start.
    int matched = 0;
    const int last = first->time.seconds + kHour + kStretch;
    until = WallClock::now() + 5s;
    for (Face f = agreeingFace(watch); f.time.seconds < last && matched < 10; f = agreeingFace(watch)) {
        ASSERT_TRUE(WallClock::now() < until) << "the hands stopped at " << clockText(f.time.seconds);
        const auto start = atStart.find(f.time.seconds - kHour);
        if (start == atStart.end()) continue;
        const Face& s = start->second;
        SCOPED_TRACE(clockText(s.time.seconds) + " and " + clockText(f.time.seconds));
        ++matched;
        EXPECT_EQ(moved(s.hands.minutePixels, f.hands.minutePixels, {&f.hands.hourPixels}), 0u);
        EXPECT_EQ(moved(f.hands.minutePixels, s.hands.minutePixels, {&s.hands.hourPixels}), 0u);
        EXPECT_EQ(moved(s.hands.secondPixels, f.hands.secondPixels, {&f.hands.minutePixels, &f.hands.hourPixels}), 0u);
        EXPECT_NEAR(turn(s.hands.hour, f.hands.hour), 15, 1) << "an hour turns the hour hand by 15 degrees";
        EXPECT_TRUE(s.readout[2] == f.readout[2] && s.readout[1] == f.readout[1]) << "minute and second readouts";
        EXPECT_FALSE(s.readout[0] == f.readout[0]) << "the hour readout did not change";
    }
    EXPECT_GE(matched, 1) << "no minute and second seen both at the start and an hour on";

    const double ticks = watch.repaints() - first->repaints;
    std::printf("%.0f changes of the seconds readout counted; worst drift %.2f s, worst hand %.2f degrees; %d "
                "pictures compared an hour apart\n",
                ticks, worstDrift, worstHand, matched);
    RecordProperty("readout_changes", std::to_string(std::lround(ticks)));
    RecordProperty("worst_drift_s", std::to_string(worstDrift));
    EXPECT_TRUE(x.programRunning());
}

}  // namespace
