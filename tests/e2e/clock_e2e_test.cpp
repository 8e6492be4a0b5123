#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "x_session.h"

using namespace e2e;

namespace {

constexpr unsigned kSecondBlue = 0x0000FF;
constexpr unsigned kMinuteGreen = 0x00C000;
constexpr unsigned kHourRed = 0xFF0000;
constexpr unsigned kLight = 0xFFFFC0;
constexpr unsigned kDark = 0x804000;

int px(double twips) { return static_cast<int>(std::floor(twips / 15.0 + 0.5)); }

// The dial: PicLuna at (360, 240) with a 2-pixel border, its inner area
// 7755 x 7635 twips, the centre at half of that and the disc's radius W/3.
constexpr double kInnerLeftPx = 360 / 15.0 + 2, kInnerTopPx = 240 / 15.0 + 2;
constexpr double kCentreX = 7755 / 2.0, kCentreY = 7635 / 2.0, kRadius = 7755 / 3.0;

void saveScreenshot(XSession& x, Window w, const std::string& name) {
    if (const char* dir = std::getenv("VELORINA_SCREENSHOTS")) x.capture(x.clientRect(w)).savePng(std::string(dir) + "/" + name);
}

class ClockE2E : public ::testing::Test {
protected:
    // Starts the program with the clock fixed at `time` and switches to the
    // clock screen with a real click.
    void openClockAt(const std::string& time) {
        x.startProgram(time);
        auto year = x.waitForWindow("Form1");
        ASSERT_TRUE(year);
        const Rect y = x.clientRect(*year);
        ASSERT_TRUE(x.waitForPixel(y.x + px(990) + 4, y.y + px(955) + 4, 0xFF8000));
        x.movePointer(y.x + px(5332.5) + 40, y.y + px(7162.5) + 16);
        x.click();
        auto found = x.waitForWindow("Orologio 24 ore");
        ASSERT_TRUE(found);
        clock = *found;
        ASSERT_TRUE(x.waitFor([&] { return x.isMaximised(clock); }));
        area = x.clientRect(clock);
        // Loaded and painted: the disc's dark top.
        ASSERT_TRUE(x.waitForPixel(dialX(0), dialY(-kRadius / 2), kDark));
    }
    // Root coordinates of a place given in twips from the dial's centre.
    int dialX(double dx) { return area.x + static_cast<int>(kInnerLeftPx) + px(kCentreX + dx); }
    int dialY(double dy) { return area.y + static_cast<int>(kInnerTopPx) + px(kCentreY + dy); }
    // A point along a hand that no hand drawn above it can cover.
    bool handShows(double endX, double endY, double reach, double length, unsigned colour) {
        const double f = reach / length;
        return x.waitForPixel(dialX(endX * f), dialY(endY * f), colour);
    }
    bool handsShow(double sx, double sy, double mx, double my, double hx, double hy) {
        return handShows(sx, sy, 3100, 3200, kSecondBlue) && handShows(mx, my, 2560, 3000, kMinuteGreen) &&
               handShows(hx, hy, 1600, 2500, kHourRed);
    }

    XSession x;
    Window clock = 0;
    Rect area;
};

struct HandCase {
    const char* time;
    double sx, sy, mx, my, hx, hy;
};

class ClockHandsE2E : public ClockE2E, public ::testing::WithParamInterface<HandCase> {};

TEST_P(ClockHandsE2E, HandsPointAtTheTimeOfDay) {
    const HandCase& c = GetParam();
    openClockAt(std::string("2026-12-22 ") + c.time);
    EXPECT_TRUE(handsShow(c.sx, c.sy, c.mx, c.my, c.hx, c.hy)) << c.time;
    if (std::string(c.time) == "10:30:15") saveScreenshot(x, clock, "clock-45.png");
}

// End points as offsets from the dial's centre, y growing downwards.
INSTANTIATE_TEST_SUITE_P(
    SevenTimes, ClockHandsE2E,
    ::testing::Values(HandCase{"00:00:00", 0, -3200, 0, -3000, 0, -2500}, HandCase{"06:00:00", 0, -3200, 0, -3000, 2500, 0},
                      HandCase{"12:00:00", 0, -3200, 0, -3000, 1, 2500},
                      HandCase{"18:00:00", 0, -3200, 0, -3000, -2499, 1},
                      HandCase{"00:15:00", 0, -3200, 3000, 0, 164, -2494},
                      HandCase{"10:30:15", 3200, 0, -78, 2999, 957, 2310},
                      HandCase{"23:59:59", -335, -3182, -5, -2999, -11, -2499}),
    [](const auto& info) {
        std::string name = info.param.time;
        std::erase(name, ':');
        return "At" + name;
    });

TEST_F(ClockE2E, ScrollBarChangesTheDiscByKeyboardAndByDraggingTheThumb) {
    openClockAt("2026-12-22 10:30:15");
    EXPECT_TRUE(handsShow(3200, 0, -78, 2999, 957, 2310));
    // At 45 a quarter is lit, a crescent at the bottom: a third of the way up is dark.
    EXPECT_TRUE(x.waitForPixel(dialX(0), dialY(kRadius * 0.8), kLight));
    EXPECT_TRUE(x.waitForPixel(dialX(0), dialY(-kRadius * 0.3), kDark));
    EXPECT_TRUE(x.waitForPixel(dialX(0), dialY(kRadius * 0.3), kDark));

    // The scroll bar has the focus: End takes it to 140, seven ninths lit.
    x.key("End");
    EXPECT_TRUE(x.waitForPixel(dialX(0), dialY(-kRadius * 0.3), kLight));
    EXPECT_TRUE(x.waitForPixel(dialX(0), dialY(-kRadius * 0.8), kDark));
    saveScreenshot(x, clock, "clock-140.png");
    x.key("Home");
    EXPECT_TRUE(x.waitForPixel(dialX(0), dialY(kRadius * 0.3), kDark));

    // Dragging the thumb from the top towards the middle: the disc follows
    // while the button is still down.
    const int barX = area.x + px(8760) + 12, barTop = area.y + px(360);
    x.movePointer(barX, barTop + 30);
    x.buttonDown();
    for (int y = barTop + 30; y <= barTop + 200; y += 10) x.movePointer(barX, y);
    EXPECT_TRUE(x.waitForPixel(dialX(0), dialY(kRadius * 0.3), kLight)) << "the disc did not follow the drag";
    x.buttonUp();
    EXPECT_TRUE(x.waitForPixel(dialX(0), dialY(kRadius * 0.3), kLight));
}

TEST_F(ClockE2E, CreditBoxOpensFromTheDialAndClosesByKeyboardOrWindowManager) {
    openClockAt("2026-12-22 10:30:15");
    for (const char* how : {"keyboard", "window manager"}) {
        SCOPED_TRACE(how);
        x.movePointer(dialX(0), dialY(0));  // on the hub: still a click on the dial
        x.click();
        std::optional<Window> box;
        ASSERT_TRUE(x.waitFor([&] { return (box = x.openDialog()).has_value(); })) << "no credit box";
        EXPECT_EQ(x.title(*box), "Velorina");
        if (std::string(how) == "keyboard")
            x.key("Return");
        else
            x.closeWindow(*box);
        EXPECT_TRUE(x.waitFor([&] { return !x.openDialog(); }));
    }
    EXPECT_TRUE(x.programRunning());
    EXPECT_TRUE(handsShow(3200, 0, -78, 2999, 957, 2310));
}

TEST_F(ClockE2E, PrecedenteLeadsBackAndClosingEndsTheProgram) {
    openClockAt("2026-12-22 10:30:15");
    x.movePointer(area.x + px(9360) + 50, area.y + px(7560) + 8);
    x.click();
    auto year = x.waitForWindow("Form1");
    ASSERT_TRUE(year);
    EXPECT_FALSE(x.viewable(clock));
    x.closeWindow(*year);
    EXPECT_EQ(x.waitForExit(), 0);
}

TEST_F(ClockE2E, ClosingTheClockWindowEndsTheProgram) {
    openClockAt("2026-12-22 10:30:15");
    x.closeWindow(clock);
    EXPECT_EQ(x.waitForExit(), 0);
}

TEST_F(ClockE2E, RunningAcrossMidnightNothingJumpsAMinuteAhead) {
    openClockAt("@2026-12-22 23:59:58");
    // Past midnight every hand stands at the top, the minute hand not a
    // minute ahead of it.
    EXPECT_TRUE(x.waitFor([&] {
        return x.capture(Rect{dialX(0), dialY(-3100), 1, 1}).pixel(0, 0) != kSecondBlue;
    }, 10s));
    EXPECT_TRUE(handShows(0, -3000, 2560, 3000, kMinuteGreen));
    EXPECT_TRUE(handShows(0, -2500, 1600, 2500, kHourRed));
}

}  // namespace
