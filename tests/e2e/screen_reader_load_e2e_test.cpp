// A screen reader that asks more than a person could: the dial pressed
// thousands of times while its credit box is up, and the scroll bar sent
// value after value without waiting for any answer. The real program under
// Xvfb, worked through the desktop's accessibility bus; CTest runs this under
// dbus-run-session.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>
#include <vector>

#include "atspi_client.h"
#include "clock_fixture.h"
#include "repaint_watch.h"
#include "x_session.h"

using namespace e2e;

namespace {

using Clock = std::chrono::steady_clock;

// Far more presses than boxes a program could hold open inside each other.
constexpr int kPresses = 7000;
// Each value draws the disc, 0.1 s a drawing: some 20 s of work queued at once.
constexpr int kValues = 200;
// A tick, one disc drawing that it may wait for, and room for the test's own
// looking and for the client, which shares the machine while it sends.
constexpr auto kLongestStill = std::chrono::milliseconds(1500);

class ScreenReaderLoadE2E : public ::testing::Test {
protected:
    void SetUp() override {
        auto year = openYearWindow(x, "@2026-12-22 10:30:15", {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1"});
        ASSERT_TRUE(year) << "no year window, maximised and painted";
        auto app = client.application("Velorina");
        ASSERT_TRUE(app) << "the registry lists no program named Velorina";
        program.emplace(*app);
        // The year window by its accessible name; its title is "Form1".
        auto form = client.window(*program, "Velorina: l'anno e le sue notti");
        ASSERT_TRUE(form);
        auto button = form->find(ATSPI_ROLE_PUSH_BUTTON, "Orologio 24 ore");
        ASSERT_TRUE(button);
        ASSERT_TRUE(button->doAction("Press"));
        auto found = x.waitForWindow("Orologio 24 ore");
        ASSERT_TRUE(found);
        clock = *found;
        ASSERT_TRUE(x.waitFor([&] { return x.isMaximised(clock); }));
        area = x.clientRect(clock);
        ASSERT_TRUE(x.waitForPixel(area.x + dialPixel(0, -kRadius * 0.3).x, area.y + dialPixel(0, -kRadius * 0.3).y, kDark));
        auto window = client.window(*program, "Orologio 24 ore");
        ASSERT_TRUE(window);
        clockWindow.emplace(*window);
    }

    std::optional<Accessible> dial() {
        for (const Accessible& a : clockWindow->children())
            if (a.role() == ATSPI_ROLE_CANVAS) return a;
        return std::nullopt;
    }
    int openDialogs() {
        int n = 0;
        for (Window w : x.clientWindows()) n += x.isDialog(w) && x.viewable(w);
        return n;
    }

    AtspiClient client;
    XSession x;
    Window clock = 0;
    Rect area;
    std::optional<Accessible> program, clockWindow;
};

// A mouse's click on the dial is held back while the credit box is up; so is
// a screen reader's press. One box, and closing it leaves none.
TEST_F(ScreenReaderLoadE2E, TheDialPressedThousandsOfTimesShowsOneCreditBox) {
    auto picture = dial();
    ASSERT_TRUE(picture);
    ASSERT_TRUE(picture->doAction("Press"));
    ASSERT_TRUE(x.waitFor([&] { return x.openDialog().has_value(); })) << "no credit box";
    const auto start = Clock::now();
    int pressed = 0;
    while (pressed < kPresses && picture->doAction("Press")) ++pressed;
    std::printf("%d presses in %.1f s\n", pressed, std::chrono::duration<double>(Clock::now() - start).count());
    ASSERT_EQ(pressed, kPresses) << "a press went unanswered";
    ASSERT_TRUE(x.programRunning());
    EXPECT_EQ(openDialogs(), 1);

    x.key("Escape");
    EXPECT_TRUE(x.waitFor([&] { return openDialogs() == 0; })) << openDialogs() << " boxes still open";
    EXPECT_TRUE(x.programRunning());
    // The dial still answers, with one box.
    ASSERT_TRUE(picture->doAction("Press"));
    ASSERT_TRUE(x.waitFor([&] { return openDialogs() == 1; }));
    x.key("Escape");
    EXPECT_TRUE(x.waitFor([&] { return openDialogs() == 0; }));
    x.closeWindow(clock);
    EXPECT_EQ(x.waitForExit(), 0);
}

// The clock keeps ticking however fast values come, and the last one shows.
TEST_F(ScreenReaderLoadE2E, ValuesSentWithoutWaitingNeitherStopTheClockNorGetLost) {
    auto bar = clockWindow->find(ATSPI_ROLE_SCROLL_BAR, "Stagione");
    ASSERT_TRUE(bar);
    RepaintWatch watch(x.displayName(), clock, kSecondsSpot);
    std::vector<Clock::time_point> changes;
    double seen = 0;
    const auto look = [&] {
        const double now = watch.repaints();
        if (now >= seen + 0.5) changes.push_back(Clock::now());
        seen = now;
    };

    const auto start = Clock::now();
    // Back and forth between two values, each a change, and the last one
    // different from all before it.
    for (int i = 0; i < kValues; ++i) ASSERT_TRUE(bar->sendValue(i + 1 == kValues ? 140 : 100 + i % 2));
    const Point third{area.x + dialPixel(0, -kRadius * 0.3).x, area.y + dialPixel(0, -kRadius * 0.3).y};
    const bool last = x.waitFor([&] {
        look();
        return x.capture(Rect{third.x, third.y, 1, 1}).pixel(0, 0) == kLight;
    }, 60s);
    const auto end = Clock::now();
    EXPECT_TRUE(last) << "the disc never showed the last value";
    EXPECT_EQ(bar->value(), 140);

    std::vector<Clock::time_point> moments{start};
    moments.insert(moments.end(), changes.begin(), changes.end());
    moments.push_back(end);
    Clock::duration longest{};
    for (std::size_t i = 1; i < moments.size(); ++i) longest = std::max(longest, moments[i] - moments[i - 1]);
    const double still = std::chrono::duration<double>(longest).count();
    std::printf("%zu changes of the seconds readout in %.1f s of queued values; longest still %.2f s\n", changes.size(),
                std::chrono::duration<double>(end - start).count(), still);
    RecordProperty("longest_still_s", std::to_string(still));
    EXPECT_LE(longest, kLongestStill) << "the seconds readout stood still for " << still << " s";
}

}  // namespace
