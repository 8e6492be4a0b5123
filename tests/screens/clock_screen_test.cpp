/*
 * Checks the clock screen from its design state through its ticks, drawing, clicks and reloading.
 * The fixture shows the screen before each test, so the first disc has already been drawn at value
 * 45 when a test body starts. Tests then call the tick handler directly, wait for the real timer,
 * set the scroll bar or click on the window, and read the result from the controls or from grabbed
 * pixels. Expected places are in twips, 15 to a pixel, and a grab of the whole picture box needs 2
 * more pixels for its border. Checks of the design state rely on the first real tick not having
 * come yet.
 */
#include <QTest>

#include "clock_fixture.h"
#include "platform/services.h"
#include "platform/timer.h"

using namespace clock_testing;
using velorina::Int16;

namespace {

// The border takes 30 twips, or 2 pixels, from each side: 7815 / 15 = 521 pixels outside and 521 -
// 4 = 517 inside. The other tests derive the dial's centre and the disc's radius from this inner
// scale.
TEST_F(ClockScreenTest, PictureBoxScaleIsItsInnerSizeWithinTheBorder) {
    EXPECT_EQ(W(), 7815 - 60);
    EXPECT_EQ(H(), 7695 - 60);
    const QWidget* surfaceWidget = widgetOf(ui().PicLuna);
    EXPECT_EQ(surfaceWidget->size(), QSize(521, 513));
    EXPECT_EQ(surfaceWidget->contentsRect(), QRect(2, 2, 517, 509));
}

// Holds only until the timer first fires, 1000 ms after loading, since a tick rewrites the
// captions and moves the hands and the hub.
TEST_F(ClockScreenTest, BeforeTheFirstTickTheDesignStands) {
    for (Int16 i : {0, 1, 2}) EXPECT_EQ(ui().Label2[i].caption(), "0");
    const velorina::Line& s = ui().secondo;
    EXPECT_EQ(std::vector<float>({s.x1(), s.y1(), s.x2(), s.y2()}), std::vector<float>({720, 0, 3840, 0}));
    const velorina::Line& m = ui().minuto;
    EXPECT_EQ(std::vector<float>({m.x1(), m.y1(), m.x2(), m.y2()}), std::vector<float>({0, 840, 2520, 840}));
    const velorina::Line& o = ui().ora;
    EXPECT_EQ(std::vector<float>({o.x1(), o.y1(), o.x2(), o.y2()}), std::vector<float>({2520, 2760, 720, 1800}));
    EXPECT_TRUE(s.visible() && m.visible() && o.visible());
    EXPECT_EQ(ui().centro.left(), 3240);
    EXPECT_EQ(ui().centro.top(), 1320);
}

TEST_F(ClockScreenTest, LoadShowsTodayAndHidesTheValueLabels) {
    EXPECT_EQ(ui().Label4.caption(), velorina::longDate(velorina::today()));
    EXPECT_EQ(ui().Text1.caption(), "45");
    // The label is hidden but its caption still follows the scroll bar's value, which is why other
    // tests read the disc's value from it.
    EXPECT_FALSE(ui().Text1.visible());
    EXPECT_FALSE(widgetOf(ui().Text1)->isVisible());
    EXPECT_FALSE(widgetOf(ui().text2)->isVisible());
    EXPECT_EQ(window()->windowTitle(), "Orologio 24 ore");
    EXPECT_TRUE(window()->isMaximized());
}

TEST_F(ClockScreenTest, OnlyTimer1RunsEverySecond) {
    EXPECT_TRUE(ui().Timer1.enabled());
    EXPECT_EQ(ui().Timer1.interval(), 1000);
    EXPECT_FALSE(ui().Timer2.enabled());
    // The count is static, not tied to this screen, so a timer left running by anything else would
    // show here too.
    EXPECT_EQ(velorina::Timer::runningTimers(), 1);
}

TEST_F(ClockScreenTest, TwentyFourNumeralsClockwiseFromTheTop) {
    auto& numerals = ui().Label1;
    ASSERT_EQ(numerals.count(), 25u);
    EXPECT_FALSE(numerals[0].visible());
    EXPECT_EQ(numerals[0].caption(), "12");
    for (int i = 0; i < 24; ++i) {
        // Element 0 is the hidden template, so the numeral for hour i is element i + 1, and hour 0
        // reads "24".
        velorina::Label& n = numerals[Int16::from(i + 1)];
        EXPECT_TRUE(widgetOf(n)->isVisible()) << i;
        EXPECT_EQ(n.caption(), i == 0 ? "24" : std::to_string(i)) << i;
    }
    // Every numeral is placed by the template's size.
    const double nw = numerals[0].width(), nh = numerals[0].height();
    const double left = W() / 2 - nw / 2, top = H() / 2 - nh / 2;
    struct Corner {
        int i;
        double dx, dy;
    };
    // Offsets from the centred corner are floor(sin(a) * 2800) across and -floor(cos(a) * 2800)
    // down, with a growing by 6.283 / 24. That falls just short of a full turn, so the quarter
    // points are not symmetrical: at 6 the sine gives 2799.99, floored to 2799, and at 18 the
    // cosine gives about -0.39, floored to -1, hence 1 twip down.
    for (const Corner c : {Corner{0, 0, -2800}, Corner{6, 2799, 0}, Corner{12, 0, 2800}, Corner{18, -2800, 1},
                           Corner{5, 2704, -724}}) {
        velorina::Label& n = numerals[Int16::from(c.i + 1)];
        EXPECT_EQ(n.left(), left + c.dx) << c.i;
        EXPECT_EQ(n.top(), top + c.dy) << c.i;
    }
    // A single digit is narrower than the "12" it was placed for, so it stands left of its ring point.
    EXPECT_LT(numerals[6].width(), nw);
    EXPECT_EQ(numerals[24].width(), numerals[13].width());
}

TEST_F(ClockScreenTest, TwelveLinesAndFortyEightDotsOnTheDial) {
    // The hands must leave their design places first: one lying across a mark would cover some of
    // its pixels and change the areas counted below.
    screen.timer1Timer();  // at 10:30:17 no hand reaches the marks
    const QImage grabbed = testing_support::grab(widgetOf(ui().PicLuna));
    const std::vector<Component> lines = componentsOf(grabbed, kMajorMark);
    const std::vector<Component> dots = componentsOf(grabbed, kMinorMark);
    EXPECT_EQ(lines.size(), 12u);
    EXPECT_EQ(dots.size(), 48u);

    // The grab includes the 2-pixel border; the marks are 5 pixels wide.
    const auto lineNear = [&](double x1, double y1, double x2, double y2) {
        const QPoint mid((toPixel(x1) + toPixel(x2)) / 2 + 2, (toPixel(y1) + toPixel(y2)) / 2 + 2);
        for (const Component& c : lines)
            if ((c.box.center() - mid).manhattanLength() <= 2) return c;
        // No match gives an empty component whose box has zero size, so the size checks below fail
        // instead of reading another mark.
        return Component{};
    };
    // Marks run counterclockwise from the bottom: 0 is below the centre, 15 to the right and 30 at
    // the top. Each line is 300 twips long, 20 pixels, and its 5-pixel pen adds 5 to that length,
    // giving 25.
    const double cx = W() / 2, cy = H() / 2;
    const Component mark0 = lineNear(cx, cy + 3200, cx, cy + 3500);
    const Component mark15 = lineNear(cx + 3199, cy, cx + 3499, cy);
    const Component mark30 = lineNear(cx, cy - 3200, cx, cy - 3500);
    EXPECT_NEAR(mark0.box.height(), 300 / 15 + 5, 1);
    EXPECT_NEAR(mark0.box.width(), 5, 1);
    EXPECT_NEAR(mark15.box.width(), 300 / 15 + 5, 1);
    EXPECT_NEAR(mark15.box.height(), 5, 1);
    EXPECT_NEAR(mark30.box.height(), 300 / 15 + 5, 1);

    // Mark 1, a dot, at 365 right of and 3480 below the centre, halves to even.
    bool dot1 = false;
    // The centre is at (3877.5, 3817.5), so the dot falls at (4242.5, 7297.5), which rounds to the
    // even numbers 4242 and 7298.
    for (const Component& c : dots)
        dot1 |= (c.box.center() - QPoint(toPixel(4242) + 2, toPixel(7298) + 2)).manhattanLength() <= 1;
    EXPECT_TRUE(dot1);
}

TEST_F(ClockScreenTest, FirstDiscIsDrawnTwiceFirstFiveWide) {
    // Each drawing of the disc pauses once, so two pauses after loading mean two drawings.
    ASSERT_EQ(pauses.count(), 2);
    for (auto d : pauses.durations()) EXPECT_EQ(d, std::chrono::milliseconds(100));
    const QImage drawing = dialDrawing(ui());
    const DiscProbe d = disc(drawing);
    // The lit share is the value over 180, and 45 / 180 = 0.25.
    EXPECT_NEAR(d.inside().litShare(), 0.25, 0.01);
    EXPECT_EQ(d.strayPixels(45), 0);
    // The five-pixel outlines of the first drawing still show two pixels outside
    // the black one-pixel outline of the second: brown above, yellow below.
    const int R = static_cast<int>(std::lround(d.r));
    // The radius is a third of the inner width, 2585 twips or about 172 pixels. A 5-pixel pen
    // reaches 2 pixels beyond that line, and 6 pixels out the background must be untouched.
    EXPECT_EQ(d.atPixels(0, -R - 2), kDark);
    EXPECT_EQ(d.atPixels(0, R + 2), kLight);
    EXPECT_EQ(d.atPixels(0, R + 6), rgb(ui().PicLuna.backColor()));
    EXPECT_EQ(ui().PicLuna.drawWidth(), 1);
    EXPECT_EQ(ui().PicLuna.fillStyle(), 1);
}

TEST_F(ClockScreenTest, TheTimerTicksAndTheHubIsCentred) {
    time.set({10, 30, 15});
    // Waits for the real timer, so this also proves that it is connected to the handler. The
    // second set above must not be 0, or the caption would never differ from its design text.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui().Label2[2].caption() != "0"; }, 3000));
    EXPECT_EQ(ui().Label2[0].caption(), "10");
    EXPECT_EQ(ui().Label2[1].caption(), "30");
    EXPECT_EQ(ui().Label2[2].caption(), "15");

    const velorina::Shape& hub = ui().centro;
    EXPECT_EQ(hub.left(), W() / 2 - 375 / 2.0);
    EXPECT_EQ(hub.top(), H() / 2 - 375 / 2.0);
    struct Hand {
        const velorina::Line& line;
        double dx, dy;
    };
    // The minute hand, 3000 long, counts the seconds too: at 30.25 minutes it is just past the
    // bottom, about 78 to the left. The hour hand, 2500 long, makes one turn in 24 hours, so 10:30
    // is 157.5 degrees from the top: 957 right and 2310 down.
    for (const Hand& h : {Hand{ui().secondo, 3200, 0}, Hand{ui().minuto, -78, 2999}, Hand{ui().ora, 957, 2310}}) {
        EXPECT_EQ(h.line.x1(), W() / 2);
        EXPECT_EQ(h.line.y1(), H() / 2);
        EXPECT_EQ(h.line.x2() - W() / 2, h.dx);
        EXPECT_EQ(h.line.y2() - H() / 2, h.dy);
    }
}

TEST_F(ClockScreenTest, EveryTickReadsTheClockOnce) {
    const int before = time.reads();
    screen.timer1Timer();
    // Hour, minute and second must come from a single reading, or a clock turning between readings
    // could show a time that never was.
    EXPECT_EQ(time.reads(), before + 1);
    time.set({7, 5, 3});
    screen.timer1Timer();
    // The captions carry no leading zeros, so 07:05:03 joins to "753".
    EXPECT_EQ(ui().Label2[0].caption() + ui().Label2[1].caption() + ui().Label2[2].caption(), "753");
}

TEST_F(ClockScreenTest, TheHandsAreDrawnAboveTheDisc) {
    time.set({6, 0, 0});
    screen.timer1Timer();
    const QImage grabbed = testing_support::grab(widgetOf(ui().PicLuna));
    // At 06:00:00 the hour hand, red, runs right from the hub over the disc.
    const int y = toPixel(H() / 2) + 2;
    // 1500 twips lies within both the hour hand's reach and the disc's radius of 2585, so red here
    // means the hand covers the disc.
    EXPECT_EQ(grabbed.pixel(toPixel(W() / 2 + 1500) + 2, y), qRgb(255, 0, 0));
    // The hub, black inside a yellow ring, sits on the centre.
    EXPECT_EQ(grabbed.pixel(toPixel(W() / 2) + 2, y), qRgb(0, 0, 0));
    // The hub is 375 across, so 160 from its centre is still inside its outer edge at 187.5, on
    // the ring.
    EXPECT_EQ(grabbed.pixel(toPixel(W() / 2 + 160) + 2, y), qRgb(255, 255, 0));
}

TEST_F(ClockScreenTest, AClickOnTheDialItsHandsOrItsHubShowsTheCredit) {
    screen.timer1Timer();
    const QImage before = dialDrawing(ui());
    QWidget* surfaceWidget = widgetOf(ui().PicLuna);
    const QPoint inner = surfaceWidget->contentsRect().topLeft();
    const auto onWindow = [&](double x, double y) { return surfaceWidget->mapTo(window(), inner + QPoint(toPixel(x), toPixel(y))); };
    const auto middleOf = [&](const velorina::Line& l) { return onWindow((l.x1() + l.x2()) / 2, (l.y1() + l.y2()) / 2); };
    BoxAnswerer boxes;
    const QPoint places[] = {
        onWindow(W() / 2, H() / 2),                // the hub
        middleOf(ui().secondo),                    // the hands
        middleOf(ui().ora),
        onWindow(W() / 2 - 1600, H() / 2 - 1000),  // the disc, clear of the hands
        onWindow(200, 200),                        // the bare dial
    };
    // Hands and hub are windowless, so the picture box's own widget has to be what lies under each
    // point and receives the click.
    for (const QPoint p : places) ASSERT_EQ(window()->childAt(p), surfaceWidget);
    for (const QPoint p : places) testing_support::clickAt(window(), p);
    ASSERT_EQ(boxes.seen().size(), std::size(places));
    for (const BoxAnswerer::Seen& s : boxes.seen()) {
        EXPECT_EQ(s.title, "Velorina");
        EXPECT_FALSE(s.text.isEmpty());
        EXPECT_FALSE(s.text.contains('\n'));
        EXPECT_EQ(s.buttons, QMessageBox::Ok);
    }
    // This drawing leaves out the hands and the hub, so a tick during the clicks cannot make the
    // two images differ.
    EXPECT_EQ(dialDrawing(ui()), before);
    EXPECT_EQ(ui().Text1.caption(), "45");
}

TEST_F(ClockScreenTest, LeavingDiscardsEverythingAndComingBackRebuilds) {
    // Waiting for a tick and moving the scroll bar take the screen away from its starting state,
    // so the values checked after the return can only come from a rebuild.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui().Label2[2].caption() == "17"; }, 3000));
    ui().hScroll1.setValue(Int16(140));
    ASSERT_EQ(ui().Text1.caption(), "140");

    const auto button = testing_support::exposedPointOf(ui().Command1);
    ASSERT_TRUE(button.has_value());
    testing_support::clickAt(window(), *button);
    testing_support::settle();
    EXPECT_TRUE(yearScreenShown());
    EXPECT_FALSE(screen.loaded());
    // The controls are gone once the screen is unloaded, so ui() must not be called, nor a control
    // kept from before used, until the screen is shown again.
    EXPECT_EQ(screen.ui(), nullptr);
    EXPECT_EQ(velorina::Timer::runningTimers(), 0);
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_NE(w->windowTitle(), "Orologio 24 ore");

    // Counted after the scroll bar's change, so that only the two drawings of the new load are
    // added.
    const int pausesBefore = pauses.count();
    screen.show();
    testing_support::settle();
    EXPECT_EQ(pauses.count(), pausesBefore + 2);
    EXPECT_EQ(velorina::Timer::runningTimers(), 1);
    EXPECT_EQ(ui().Label1.count(), 25u);
    EXPECT_EQ(ui().hScroll1.value(), Int16(45));
    EXPECT_EQ(bar()->value(), 45);
    EXPECT_EQ(ui().Text1.caption(), "45");
    EXPECT_EQ(ui().Label2[2].caption(), "0");
    EXPECT_EQ(ui().centro.left(), 3240);
    EXPECT_EQ(disc(dialDrawing(ui())).strayPixels(45), 0);
    screen.timer1Timer();
    const QImage grabbed = testing_support::grab(widgetOf(ui().PicLuna));
    EXPECT_EQ(componentsOf(grabbed, kMajorMark).size(), 12u);
    EXPECT_EQ(componentsOf(grabbed, kMinorMark).size(), 48u);
}

}  // namespace
