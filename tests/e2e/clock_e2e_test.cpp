#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <string>

#include "clock_fixture.h"
#include "x_session.h"

using namespace e2e;

namespace {

// The pictures in the README show a Wednesday of September, whose long date is
// among the longest in Italian.
constexpr const char* kPictureDay = "2026-09-30 ";

struct HandCase {
    const char* time;
    double sx, sy, mx, my, hx, hy;
};

class ClockHandsE2E : public ClockE2E, public ::testing::WithParamInterface<HandCase> {};

TEST_P(ClockHandsE2E, HandsPointAtTheTimeOfDay) {
    const HandCase& c = GetParam();
    openClockAt(kPictureDay + std::string(c.time));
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
    openClockAt(kPictureDay + std::string("10:30:15"));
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

// The credit box's only button, found on the screen: the lowest thing in the
// box that is not its background, since the buttons of a message box stand
// below its text. Its middle, in root coordinates; nothing until the box is drawn.
std::optional<Point> okButton(XSession& x, Window box) {
    const Rect r = x.clientRect(box);
    const Screenshot shot = x.capture(r);
    // Drawn, the box has its background all round its edge; until then the
    // screen still shows what lies under it.
    const unsigned background = shot.pixel(0, 0);
    for (int i = 0; i < shot.width(); ++i)
        if (shot.pixel(i, 0) != background || shot.pixel(i, shot.height() - 1) != background) return std::nullopt;
    for (int j = 0; j < shot.height(); ++j)
        if (shot.pixel(0, j) != background || shot.pixel(shot.width() - 1, j) != background) return std::nullopt;
    for (int y = shot.height() - 1; y >= 0; --y) {
        int left = -1, right = -1;
        for (int i = 0; i < shot.width(); ++i)
            if (shot.pixel(i, y) != background) {
                if (left < 0) left = i;
                right = i;
            }
        if (left < 0) continue;
        // A button is wider than a word; its lower edge, and half a line of
        // text above that is still the button.
        if (right - left < 40) return std::nullopt;
        return Point{r.x + (left + right) / 2, r.y + y - 6};
    }
    return std::nullopt;
}

TEST_F(ClockE2E, CreditBoxOpensFromTheDialAndClosesByMouseKeyboardOrWindowManager) {
    openClockAt("2026-12-22 10:30:15");
    for (const char* how : {"mouse", "keyboard", "window manager"}) {
        SCOPED_TRACE(how);
        x.movePointer(dialX(0), dialY(0));  // on the hub: still a click on the dial
        x.click();
        std::optional<Window> box;
        ASSERT_TRUE(x.waitFor([&] { return (box = x.openDialog()).has_value(); })) << "no credit box";
        EXPECT_EQ(x.title(*box), "Velorina");
        if (std::string(how) == "mouse") {
            // Only once it is drawn can its button be found.
            ASSERT_TRUE(x.waitFor([&] { return okButton(x, *box).has_value(); }));
            const Point ok = *okButton(x, *box);
            x.movePointer(ok.x, ok.y);
            x.click();
        } else if (std::string(how) == "keyboard") {
            x.key("Return");
        } else {
            x.closeWindow(*box);
        }
        EXPECT_TRUE(x.waitFor([&] { return !x.openDialog(); }));
    }
    EXPECT_TRUE(x.programRunning());
    EXPECT_TRUE(handsShow(3200, 0, -78, 2999, 957, 2310));
    // And it still answers: dragging the scroll bar's thumb down lights more of the disc.
    const int barX = area.x + px(8760) + 12, barTop = area.y + px(360);
    x.drag(barX, barTop + 30, barX, barTop + 200);
    EXPECT_TRUE(x.waitForPixel(dialX(0), dialY(kRadius * 0.3), kLight));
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
