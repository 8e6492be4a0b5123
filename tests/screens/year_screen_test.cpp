/*
 * Drives the year screen by pointing and pressing in its window, then checks titles, date texts,
 * control positions and grabbed pixels. Tests that only load the screen read positions in twips at
 * the designed size. Those that show it work on the maximised window, where pressing a marker
 * paints a night band whose end depends on the current width. The helpers find an uncovered point
 * of a marker and act there, and expectBand compares the whole background with the expected band.
 * The death tests build a screen of their own, since they end the process.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QLocale>
#include <cmath>

#include "events/events.h"
#include "screen_fixture.h"
#include "year/year_screen.h"
#include "year_fixture.h"

using namespace testing_support;
using velorina::Int16;
using velorina::year::YearScreen;

namespace {

constexpr QRgb kNight = qRgb(80, 0, 85);
constexpr QRgb kBackground = qRgb(255, 255, 192);

class YearScreenTest : public YearFixture {
protected:
    // A marker with no exposed point fails here, before the empty optional is dereferenced. The
    // ASSERT leaves only this helper, so the calling test runs on.
    void pointAt(int n) {
        const auto p = exposedPointOf(ui().Image1[Int16(n)]);
        ASSERT_TRUE(p) << "marker " << n << " is covered everywhere";
        moveTo(window(), *p);
    }
    void pressOn(int n, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        const auto p = exposedPointOf(ui().Image1[Int16(n)]);
        ASSERT_TRUE(p) << "marker " << n << " is covered everywhere";
        clickAt(window(), *p, button, mods);
    }
    // Every background pixel on a grid: left of the band's end night, right of
    // it background. The end is in pixels.
    void expectBand(std::optional<int> endPx) {
        const QImage image = grab(window());
        const auto covered = coverOfControls();
        int checked = 0;
        for (int y = 0; y < image.height(); y += 3)
            for (int x = 0; x < image.width(); x += 3) {
                // Markers, labels and the button hide the drawing, so their pixels say nothing
                // about the band.
                if (covered(QPoint(x, y))) continue;
                const bool night = endPx && x < *endPx;
                ASSERT_EQ(image.pixel(x, y), night ? kNight : kBackground) << "at " << x << "," << y;
                ++checked;
            }
        // Without a floor on the count, a window covered almost everywhere would pass with hardly
        // a pixel compared.
        ASSERT_GT(checked, 1000);
        if (endPx) {  // the exact edge, on the last row, which no control covers
            const int y = image.height() - 1;
            EXPECT_EQ(image.pixel(*endPx - 1, y), kNight);
            EXPECT_EQ(image.pixel(*endPx, y), kBackground);
        }
    }
    // A pixel is 15 twips. In a window 800 pixels wide this gives 12000, so an offset of 1980 ends
    // the band at (6000 + 1980) / 15 = 532: pixel 531 is night, 532 background.
    int widthTwips() { return window()->width() * 15; }
};

// Loads without showing, because showing maximises the window and the scale would no longer be the
// designed one. The season labels stand at fractions of that size: 990 is a twelfth and 7920 two
// thirds of 11880, 955 a ninth and 6876 four fifths of 8595.
TEST_F(YearScreenTest, LoadLaysOutTheWorkedValuesForTheDesignedSize) {
    screen.load();
    EXPECT_EQ(ui().form.scaleWidth(), 11880.0f);
    EXPECT_EQ(ui().form.scaleHeight(), 8595.0f);
    for (const WorkedMarker& m : kWorkedMarkers) {
        EXPECT_EQ(ui().Image1[Int16(m.n)].left(), m.left) << "marker " << m.n;
        EXPECT_EQ(ui().Image1[Int16(m.n)].top(), m.top) << "marker " << m.n;
    }
    EXPECT_EQ(ui().Image2.left(), 5700.0f);
    EXPECT_EQ(ui().Image2.top(), 4057.5f);
    const struct {
        int i;
        float left, top;
    } seasons[] = {{0, 990, 6876}, {1, 990, 955}, {2, 7920, 955}, {3, 7920, 6876}};
    for (const auto& s : seasons) {
        EXPECT_EQ(ui().Label2[Int16(s.i)].left(), s.left) << "Label2 " << s.i;
        EXPECT_EQ(ui().Label2[Int16(s.i)].top(), s.top) << "Label2 " << s.i;
    }
    EXPECT_EQ(ui().Command1.left(), 5332.5f);
    EXPECT_EQ(ui().Command1.top(), 7162.5f);
}

TEST_F(YearScreenTest, RingExtremesAndTemplate) {
    screen.load();
    float maxLeft = 0, minLeft = 1e9, maxTop = 0, minTop = 1e9;
    for (int n = 1; n <= 365; ++n) {
        const auto& m = ui().Image1[Int16(n)];
        EXPECT_TRUE(m.visible());
        EXPECT_EQ(m.width(), 120.0f);
        EXPECT_EQ(m.height(), 480.0f);
        EXPECT_EQ(m.top() - std::floor(m.top()), 0.5f) << "marker " << n;
        maxLeft = std::max(maxLeft, m.left()), minLeft = std::min(minLeft, m.left());
        maxTop = std::max(maxTop, m.top()), minTop = std::min(minTop, m.top());
    }
    EXPECT_EQ(maxLeft, 10394.0f);
    EXPECT_EQ(minLeft, 1485.0f);
    EXPECT_EQ(maxTop, 6446.5f);
    EXPECT_EQ(minTop, 2149.5f);
    EXPECT_EQ(ui().Image1[Int16(93)].left(), 10394.0f);
    EXPECT_EQ(ui().Image1[Int16(275)].left(), 1485.0f);
    // Neighbouring days share a position where the ellipse turns: four markers have the lowest
    // place, and 92 and 93 both have the rightmost.
    for (int n : {182, 183, 184, 185}) EXPECT_EQ(ui().Image1[Int16(n)].top(), 6446.5f) << n;
    // Days 1 to 365 and the hidden template at index 0, which keeps its own place off the ring.
    EXPECT_EQ(ui().Image1.count(), 366u);
    const auto& zero = ui().Image1[Int16(0)];
    EXPECT_FALSE(zero.visible());
    EXPECT_EQ(zero.left(), 360.0f);
    EXPECT_EQ(zero.top(), 6000.0f);
}

// Marker 1 shows that the layout was not redone for the larger window: 5940 / 15 = 396 is half the
// designed width, 2149.5 / 15 falls in pixel 143, and 120 by 480 twips is 8 by 32 pixels.
TEST_F(YearScreenTest, OpensMaximisedWithTheDesignCaptionAndTodaysLongDate) {
    showScreen();
    EXPECT_TRUE(window()->isMaximized());
    EXPECT_EQ(window()->windowTitle(), "Form1");
    const QString today = QLocale::system().toString(QDate::currentDate(), QLocale::LongFormat);
    EXPECT_EQ(QString::fromStdString(ui().Label1.caption()), today);
    // The layout stays where the Load handler put it, in the top-left part.
    EXPECT_EQ(velorina::detail::windowRect(ui().Image1[Int16(1)]), QRect(396, 143, 8, 32));
    EXPECT_EQ(widgetOf(ui().Command1)->pos(), QPoint(toPixel(5332.5), toPixel(7162.5)));
    // The date label fits its text, keeping its designed corner.
    EXPECT_EQ(ui().Label1.left(), 4845.0f);
    EXPECT_EQ(ui().Label1.width(), widgetOf(ui().Label1)->width() * 15.0f);
    expectBand(std::nullopt);
}

// Marker 1 is 23 September and each marker is one day later, so 90 is 89 days on, 21 December, and
// 101 starts January. February has 28 days, which puts 21 March at 180. Days next to a named one
// are included to show that the special titles belong to a single marker.
TEST_F(YearScreenTest, PointingNamesTheDay) {
    showScreen();
    const struct {
        int n;
        const char* title;
        const char* date;
    } cases[] = {{1, "Equinozio", "23 settembre"},        {2, "Velorina", "24 settembre"},
                 {90, "Solstizio invernale", "21 dicembre"}, {91, "Velorina", "22 dicembre"},
                 {100, "Velorina", "31 dicembre"},       {101, "Velorina", "1 gennaio"},
                 {180, "Equinozio di primavera", "21 marzo"}, {179, "Velorina", "20 marzo"},
                 {272, "Solstizio estivo", "21 giugno"},  {273, "Velorina", "22 giugno"},
                 {365, "Velorina", "22 settembre"}};
    for (const auto& c : cases) {
        pointAt(c.n);
        EXPECT_EQ(window()->windowTitle(), c.title) << "marker " << c.n;
        EXPECT_EQ(ui().Label1.caption(), c.date) << "marker " << c.n;
    }
}

TEST_F(YearScreenTest, BackgroundSetsTheFixedTitleAndKeepsTheDate) {
    showScreen();
    pointAt(90);
    // Row 590 is below the designed height of 8595 / 15 = 573 pixels, so the point is clear of the
    // laid-out controls.
    moveTo(window(), QPoint(790, 590));
    EXPECT_EQ(window()->windowTitle(), "Velorina");
    EXPECT_EQ(ui().Label1.caption(), "21 dicembre");
}

// Unlike the bare background, these controls must not put the fixed title back.
TEST_F(YearScreenTest, PointingAtOtherControlsChangesNothing) {
    showScreen();
    pointAt(90);
    for (const auto& p : {exposedPointOf(ui().Label2[Int16(0)]), exposedPointOf(ui().Label1),
                          exposedPointOf(ui().Image2), exposedPointOf(ui().Command1)}) {
        ASSERT_TRUE(p);
        moveTo(window(), *p);
        EXPECT_EQ(window()->windowTitle(), "Solstizio invernale");
        EXPECT_EQ(ui().Label1.caption(), "21 dicembre");
    }
}

// The offset is 22 twips a day. It grows to 90 * 22 = 1980 at marker 90, shrinks from 91 on as
// (181 - n) * 22 to 22 at 180, turns negative at 181, reaches -93 * 22 = -2046 at 273 and is back
// to -22 at 365. The cases straddle each of these turns.
TEST_F(YearScreenTest, PressShadesTheNightBandWithAnyButtonAndModifier) {
    showScreen();
    const struct {
        int n;
        int offset;
        Qt::MouseButton button;
        Qt::KeyboardModifiers mods;
    } cases[] = {
        {1, 22, Qt::LeftButton, Qt::NoModifier},         {90, 1980, Qt::RightButton, Qt::NoModifier},
        {91, 1980, Qt::MiddleButton, Qt::NoModifier},    {180, 22, Qt::LeftButton, Qt::ShiftModifier},
        {181, -22, Qt::LeftButton, Qt::ControlModifier}, {272, -2024, Qt::RightButton, Qt::AltModifier},
        {273, -2046, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier}, {365, -22, Qt::BackButton, Qt::NoModifier},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        pressOn(c.n, c.button, c.mods);
        // W is the maximised window's width now, not the designed one.
        expectBand(toPixel(widthTwips() / 2.0 + c.offset));
    }
}

TEST_F(YearScreenTest, BandStaysOverTheBackgroundAndRepaints) {
    showScreen();
    pressOn(90);
    const int end = toPixel(widthTwips() / 2.0 + 1980);
    // In a window 800 pixels wide the band ends at 532, so one move lands on background and the
    // next inside the night. Neither may disturb the drawing.
    moveTo(window(), QPoint(790, 590));
    moveTo(window(), QPoint(10, 590));
    window()->repaint();
    expectBand(end);
    pressOn(90);
    expectBand(end);
}

// The wide band comes first on purpose: at 800 pixels day 90 reaches 532 and day 273 only about
// 263, so a missing clear would leave night between them.
TEST_F(YearScreenTest, ASecondPressLeavesOnlyTheSecondBand) {
    showScreen();
    pressOn(90);
    pressOn(273);
    expectBand(toPixel(widthTwips() / 2.0 - 2046));
}

TEST_F(YearScreenTest, APressOutsideTheYearOnlyClears) {
    showScreen();
    pressOn(90);
    for (int n : {0, 366, -5, 32767}) {
        // The handler is called directly, since there is no visible marker to press for these
        // numbers. The band of day 90 is there to be cleared by the first; the others must draw
        // nothing, and 32767, the largest Int16, must not overflow.
        screen.image1MouseDown(Int16(n), {});
        settle();
        expectBand(std::nullopt);
    }
}

// A day number whose arithmetic overflows, or that has no date, is the
// platform's error: its message box, then a non-zero exit.
void failWhilePointingAt(int n) {
    velorina::ScreenList screens;
    YearScreen screen{screens};
    screen.show();
    BoxAnswerer answerer;
    // The timer fires only once exec() runs, so the error is raised inside the event loop. The
    // answerer already exists by then to close the box, and its stderr output is what the death
    // tests match.
    QTimer::singleShot(0, [&] { velorina::guarded([&] { screen.image1MouseMove(Int16(n), {}); }); });
    // Passes the event loop's result on as the exit status; returning instead would fail
    // EXPECT_EXIT.
    std::exit(QApplication::exec());
}

TEST(YearScreenDeathTest, OverflowOfTheResourceNumberEndsTheProgram) {
    EXPECT_EXIT(failWhilePointingAt(32700), ::testing::ExitedWithCode(1), "box \\[Velorina\\]: .*overflow");
}

// The message names 500, which is 400 + 100. The same addition takes 32700 to 32800, past the
// Int16 limit of 32767, hence the overflow in the test above.
TEST(YearScreenDeathTest, ADayWithoutADateEndsTheProgram) {
    EXPECT_EXIT(failWhilePointingAt(400), ::testing::ExitedWithCode(1), "box \\[Velorina\\]: .*500");
}

}  // namespace
