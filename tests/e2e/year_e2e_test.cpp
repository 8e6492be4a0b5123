#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <cmath>
#include <cstdlib>

#include "x_session.h"
#include "year_window.h"

using namespace e2e;

namespace {

constexpr unsigned kNight = 0x500055;
constexpr unsigned kBackground = 0xFFFFC0;

// Places on the year screen in its inner pixels, from the layout's worked
// values. Markers overlap: these are points where no later marker lies on top.
constexpr Point kMarker1{400, 150};
constexpr Point kMarker90{697, 281};
constexpr Point kMarker273{102, 320};

class YearE2E : public ::testing::Test {
protected:
    void SetUp() override {
        auto w = openYearWindow(x, "@2026-12-22 10:30:15");
        ASSERT_TRUE(w) << "no year window, maximised and painted";
        year = *w;
        area = x.clientRect(year);
    }
    void pointAt(Point p) {
        x.movePointer(area.x + area.width - 5, area.y + area.height - 5);
        x.movePointer(area.x + p.x, area.y + p.y);
    }
    // The band's right edge on the bottom row, where no control lies.
    bool bandEndsAt(int endPx) {
        const int y = area.y + area.height - 1;
        return x.waitForPixel(area.x + endPx - 1, y, kNight) && x.waitForPixel(area.x + endPx, y, kBackground) &&
               x.waitForPixel(area.x, y, kNight);
    }
    XSession x;
    Window year = 0;
    Rect area;
};

TEST_F(YearE2E, PointPressSwitchAndClose) {
    EXPECT_EQ(x.title(year), "Form1");
    saveScreenshot(x, year, "year-start.png");

    pointAt(kMarker1);
    EXPECT_TRUE(x.waitForTitle(year, "Equinozio"));
    pointAt(kMarker90);
    EXPECT_TRUE(x.waitForTitle(year, "Solstizio invernale"));

    x.press(1);
    const int widest = px(area.width * 15 / 2.0 + 1980);
    EXPECT_TRUE(bandEndsAt(widest));
    saveScreenshot(x, year, "year-band.png");

    // The background keeps the band and sets the fixed title.
    x.movePointer(area.x + area.width - 20, area.y + area.height - 20);
    EXPECT_TRUE(x.waitForTitle(year, "Velorina"));
    EXPECT_TRUE(bandEndsAt(widest));

    // Right button with Shift shades just as the left does.
    pointAt(kMarker273);
    x.press(3, XK_Shift_L);
    EXPECT_TRUE(bandEndsAt(px(area.width * 15 / 2.0 - 2046)));

    x.movePointer(area.x + px(5332.5) + 40, area.y + px(7162.5) + 16);
    x.click();
    auto clock = x.waitForWindow("Orologio 24 ore");
    ASSERT_TRUE(clock);
    EXPECT_TRUE(x.waitFor([&] { return x.isMaximised(*clock); }));
    EXPECT_TRUE(x.programRunning());

    const Rect c = x.clientRect(*clock);
    x.movePointer(c.x + px(9360) + 50, c.y + px(7560) + 8);
    x.click();
    auto back = x.waitForWindow("Form1");
    ASSERT_TRUE(back);
    area = x.clientRect(*back);
    EXPECT_TRUE(x.waitForPixel(area.x + 1, area.y + area.height - 1, kBackground)) << "a band survived the switch";

    x.closeWindow(*back);
    EXPECT_EQ(x.waitForExit(), 0);
}

TEST_F(YearE2E, BandSurvivesMinimiseAndRestore) {
    pointAt(kMarker90);
    x.press(1);
    const int widest = px(area.width * 15 / 2.0 + 1980);
    ASSERT_TRUE(bandEndsAt(widest));
    x.minimise(year);
    ASSERT_TRUE(x.waitFor([&] { return !x.viewable(year); }));
    x.activate(year);
    ASSERT_TRUE(x.waitFor([&] { return x.viewable(year); }));
    EXPECT_TRUE(bandEndsAt(widest));
    x.closeWindow(year);
    EXPECT_EQ(x.waitForExit(), 0);
}

}  // namespace

namespace {

// At a scale factor of 2 the same design shows at twice the size, and the
// band's edge is sharp to one device pixel.
TEST(YearE2EHighDpi, TwiceTheSizeAndSharpAtScaleTwo) {
    XSession x(2560, 1600);
    x.startProgram("@2026-12-22 10:30:15", {"QT_SCALE_FACTOR=2"});
    auto year = x.waitForWindow("Form1");
    ASSERT_TRUE(year);
    ASSERT_TRUE(x.waitFor([&] { return x.isMaximised(*year) && x.clientRect(*year).width == x.workArea().width; }));
    const Rect area = x.clientRect(*year);
    ASSERT_TRUE(x.waitForPixel(area.x + 2 * (px(990) + 4), area.y + 2 * (px(955) + 4), 0xFF8000));
    saveScreenshot(x, *year, "year-start-scale2.png");

    x.movePointer(area.x + area.width - 5, area.y + area.height - 5);
    x.movePointer(area.x + 2 * kMarker90.x + 1, area.y + 2 * kMarker90.y + 1);
    ASSERT_TRUE(x.waitForTitle(*year, "Solstizio invernale"));
    x.press(1);
    // In device pixels: the band ends at twice the logical place of W/2 + 1980.
    const int logicalWidthTwips = area.width / 2 * 15;
    const int end = 2 * px(logicalWidthTwips / 2.0 + 1980);
    const int y = area.y + area.height - 1;
    EXPECT_TRUE(x.waitForPixel(area.x + end - 1, y, kNight));
    EXPECT_TRUE(x.waitForPixel(area.x + end, y, kBackground));
    saveScreenshot(x, *year, "year-band-scale2.png");
    x.closeWindow(*year);
    EXPECT_EQ(x.waitForExit(), 0);
}

}  // namespace
