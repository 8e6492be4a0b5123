// Switches with a screen reader's bridge on: the program's memory levels off,
// as it does without one. CTest runs this under dbus-run-session.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

#include "atspi_client.h"
#include "x_session.h"
#include "year_window.h"

using namespace e2e;

namespace {

// The two buttons, at their places in each screen's inner area.
Point yearButton() { return Point{px(5332.5) + 40, px(7162.5) + 16}; }
Point clockButton() { return Point{px(9360) + 50, px(7560) + 8}; }

TEST(ScreenReaderSoak, SwitchesWithTheBridgeOnLeaveMemoryFlat) {
    AtspiClient client;
    XSession x;
    // The C library gives freed memory back at once, so the resident size
    // follows what the program holds rather than where its heap's top lies:
    // left to itself, that top wanders by a megabyte from one switch to the next.
    auto year = openYearWindow(x, "@2026-12-22 10:30:15",
                               {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1", "MALLOC_TRIM_THRESHOLD_=0", "MALLOC_TOP_PAD_=0"});
    ASSERT_TRUE(year) << "no year window, maximised and painted";
    ASSERT_TRUE(client.application("Velorina")) << "the registry lists no program named Velorina";
    Window w = *year;
    // The least resident size over the 100 switches before each figure, so that
    // what a switch still in flight holds does not count: the resident size
    // rises and falls by a megabyte over some tens of switches, and only its
    // floor over a hundred is steady enough to show a leak.
    long early = LONG_MAX, late = LONG_MAX;
    constexpr int kSwitches = 400;
    for (int i = 1; i <= kSwitches; ++i) {
        const bool toClock = i % 2 == 1;
        const Rect r = x.clientRect(w);
        const Point button = toClock ? yearButton() : clockButton();
        x.movePointer(r.x + button.x, r.y + button.y);
        x.click();
        const auto next = x.waitForWindow(toClock ? "Orologio 24 ore" : "Form1", 10s);
        ASSERT_TRUE(next) << "switch " << i;
        w = *next;
        if (i > 100 && i <= 200) early = std::min(early, residentKiB(x.programPid()));
        if (i > kSwitches - 100) late = std::min(late, residentKiB(x.programPid()));
    }
    std::printf("resident memory with the bridge on: %ld KiB after 200 switches, %ld KiB after %d\n", early, late,
                kSwitches);
    ::testing::Test::RecordProperty("rss_growth_kib", std::to_string(late - early));
    // 200 switches apart: at a kibibyte a switch, a leak shows; the heap's own
    // wandering stays well below.
    EXPECT_LE(late - early, 200) << "resident memory grew from " << early << " KiB to " << late << " KiB";
    x.closeWindow(w);
    EXPECT_EQ(x.waitForExit(), 0);
}

}  // namespace
