// Where the keyboard focus is, seen on the pixels: a frame black outside and
// white inside, two logical pixels each, on whole device pixels at every
// scale, so that whichever stands out (black on the pale background, white
// on the night) is two device pixels a scale unit. CTest runs these at the scales 1, 1.5 and 2. Someone who only uses
// the mouse never sees a frame.

#include <gtest/gtest.h>

#include <QTest>
#include <QWheelEvent>
#include <cmath>

#include "clock_fixture.h"
#include "canvas/surface_widget.h"
#include "tests/support/windowless_probe.h"
#include "year_fixture.h"
#include "screen_fixture.h"

using namespace testing_support;
using velorina::Int16;

namespace {

constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kWhite = qRgb(255, 255, 255);

QImage deviceGrab(QWidget* window) { return window->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// A widget's rectangle in its window's device pixels.
QRect deviceRectOf(QWidget* w) {
    const double dpr = w->devicePixelRatioF();
    const QPoint at = w->mapTo(w->window(), QPoint(0, 0));
    return QRect(static_cast<int>(std::lround(at.x() * dpr)), static_cast<int>(std::lround(at.y() * dpr)),
                 static_cast<int>(std::lround(w->width() * dpr)), static_cast<int>(std::lround(w->height() * dpr)));
}

// The pixels along the edge of a rectangle, `inset` device pixels in, that
// are not the colour.
int offColour(const QImage& image, const QRect& r, int inset, QRgb colour) {
    const QRect e = r.adjusted(inset, inset, -inset, -inset);
    int off = 0;
    for (int x = e.left(); x <= e.right(); ++x) off += (image.pixel(x, e.top()) != colour) + (image.pixel(x, e.bottom()) != colour);
    for (int y = e.top(); y <= e.bottom(); ++y) off += (image.pixel(e.left(), y) != colour) + (image.pixel(e.right(), y) != colour);
    return off;
}

// The frame lies exactly inside the rectangle: every device pixel of its
// outer line black, of its inner line white, each line as many whole device
// pixels as two logical pixels hold.
void expectFrameIn(const QImage& image, const QRect& r, double dpr) {
    const int line = std::max(2, static_cast<int>(std::floor(2 * dpr)));
    for (int k = 0; k < line; ++k) {
        EXPECT_EQ(offColour(image, r, k, kBlack), 0) << "outer line, " << k << " in";
        EXPECT_EQ(offColour(image, r, line + k, kWhite), 0) << "inner line, " << line + k << " in";
    }
}

QImage part(const QImage& image, const QRect& r) { return image.copy(r); }

class HighDpiFocusClock : public clock_testing::ClockScreenTest {
protected:
    void SetUp() override {
        ClockScreenTest::SetUp();
        // The hands stand still from the first tick on, at the fixed time.
        screen.timer1Timer();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
        useTheMouse();
    }
    // A click on the window's own background, where nothing answers it.
    void useTheMouse() {
        const QPoint empty(window()->width() - 3, window()->height() - 3);
        ASSERT_EQ(window()->childAt(empty), nullptr);
        clickAt(window(), empty);
        settle();
    }
    void key(Qt::Key k) {
        QTest::keyClick(QApplication::focusWidget(), k);
        settle();
    }
    QWidget* dial() { return widgetOf(ui().PicLuna); }
};

TEST_F(HighDpiFocusClock, TheScrollBarAndTheDialShowTheFocusOnlyWhileTheKeyboardIsInUse) {
    const double dpr = window()->devicePixelRatioF();
    const QRect barRect = deviceRectOf(bar()), dialRect = deviceRectOf(dial());
    ASSERT_EQ(QApplication::focusWidget(), bar());
    const QImage mouseOnly = deviceGrab(window());
    EXPECT_GT(offColour(mouseOnly, barRect, 0, kBlack), 0) << "a frame on the scroll bar before any key";

    // Tab round to the scroll bar again: it shows its frame, the dial none.
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), bar());
    const QImage onBar = deviceGrab(window());
    expectFrameIn(onBar, barRect, dpr);
    EXPECT_NE(part(onBar, barRect), part(mouseOnly, barRect));
    EXPECT_EQ(part(onBar, dialRect), part(mouseOnly, dialRect));

    key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), dial());
    const QImage drawingBefore = clock_testing::drawingOf(ui().PicLuna);
    const QImage onDial = deviceGrab(window());
    expectFrameIn(onDial, dialRect, dpr);
    EXPECT_EQ(part(onDial, barRect), part(mouseOnly, barRect)) << "the scroll bar's frame is gone with its focus";
    EXPECT_EQ(clock_testing::drawingOf(ui().PicLuna), drawingBefore) << "the frame is never drawn into the dial";

    // A press of the mouse hides the frame; the dial keeps the focus.
    useTheMouse();
    ASSERT_EQ(QApplication::focusWidget(), dial());
    EXPECT_EQ(part(deviceGrab(window()), dialRect), part(mouseOnly, dialRect));
}

class HighDpiFocusYear : public YearFixture {
protected:
    void SetUp() override {
        showScreen();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
        const QPoint empty(window()->width() - 3, window()->height() - 3);
        clickAt(window(), empty);  // the mouse in use, as when a pupil has just clicked
        settle();
    }
    void key(Qt::Key k) {
        QTest::keyClick(QApplication::focusWidget(), k);
        settle();
    }
    // The frame's place round a day: its picture and four logical pixels
    // more on every side, in the window's device pixels.
    QRect frameAround(int n) {
        const double dpr = window()->devicePixelRatioF();
        const QRect r = velorina::detail::windowRect(ui().Image1[Int16(n)]).adjusted(-4, -4, 4, 4);
        return QRect(static_cast<int>(std::lround(r.x() * dpr)), static_cast<int>(std::lround(r.y() * dpr)),
                     static_cast<int>(std::lround(r.width() * dpr)), static_cast<int>(std::lround(r.height() * dpr)));
    }
    // Pixels that differ between two grabs, outside the given rectangles.
    static int differing(const QImage& a, const QImage& b, std::initializer_list<QRect> apart) {
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                bool skip = false;
                for (const QRect& r : apart) skip = skip || r.contains(x, y);
                if (!skip && a.pixel(x, y) != b.pixel(x, y)) ++n;
            }
        return n;
    }
};

// The focused day's frame: round that day only, above the markers, moved
// with the focus, never in the drawing, gone with the focus.
TEST_F(HighDpiFocusYear, TheFocusedDayHasAFrameWhileTheRingHasTheFocus) {
    const double dpr = window()->devicePixelRatioF();
    const QRect label1 = deviceRectOf(widgetOf(ui().Label1)).adjusted(0, 0, 400, 0);  // it grows with its text
    const QRect button = deviceRectOf(widgetOf(ui().Command1));
    const QImage before = deviceGrab(window());

    key(Qt::Key_Tab);
    key(Qt::Key_Home);
    for (int i = 0; i < 89; ++i) key(Qt::Key_Right);
    ASSERT_EQ(ui().Image1Focus.focusedIndex(), Int16(90));
    const QImage on90 = deviceGrab(window());
    expectFrameIn(on90, frameAround(90), dpr);
    EXPECT_EQ(differing(before, on90, {frameAround(90), label1, button}), 0) << "only the focused day's frame is new";

    key(Qt::Key_Right);
    const QImage on91 = deviceGrab(window());
    expectFrameIn(on91, frameAround(91), dpr);
    EXPECT_EQ(differing(before, on91, {frameAround(91), label1, button}), 0) << "the frame left day 90 behind";

    // Enter shades the night with the frame showing; the drawing holds the
    // band alone.
    key(Qt::Key_Return);
    const QImage& drawing = static_cast<velorina::SurfaceWidget*>(window())->image();
    const QRect inDrawing = frameAround(91) & drawing.rect();
    for (int y = inDrawing.top(); y <= inDrawing.bottom(); ++y)
        for (int x = inDrawing.left(); x <= inDrawing.right(); ++x)
            ASSERT_TRUE(drawing.pixel(x, y) == qRgb(80, 0, 85) || drawing.pixel(x, y) == qRgb(255, 255, 192))
                << "the frame is in the drawing at " << x << "," << y;
    const QImage banded = deviceGrab(window());
    expectFrameIn(banded, frameAround(91), dpr);

    // Tab back to the button: the window is as it was with the band and no
    // frame round the day; the button shows the frame now.
    key(Qt::Key_Return);  // the same band again
    key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), widgetOf(ui().Command1));
    const QImage after = deviceGrab(window());
    EXPECT_EQ(differing(after, banded, {frameAround(91), label1, button}), 0);
    EXPECT_GT(offColour(after, frameAround(91), 0, kBlack), 0) << "the frame stayed";
    expectFrameIn(after, button, dpr);
}

// Shift, Ctrl and Alt held alone are a mouse user's (for a press, or to drag
// a window), and the wheel is the mouse: neither shows a frame; a key does,
// and the wheel takes it away again.
TEST_F(HighDpiFocusYear, AModifierAloneOrTheWheelIsNoUseOfTheKeyboard) {
    const double dpr = window()->devicePixelRatioF();
    QWidget* button = widgetOf(ui().Command1);
    const QRect place = deviceRectOf(button);
    ASSERT_EQ(QApplication::focusWidget(), button);
    const QImage mouseOnly = deviceGrab(window());
    for (Qt::Key modifier : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_Meta}) {
        QTest::keyPress(button, modifier);
        QTest::keyRelease(button, modifier);
        settle();
        EXPECT_EQ(part(deviceGrab(window()), place), part(mouseOnly, place)) << "a frame after key " << modifier;
    }
    key(Qt::Key_A);  // a key the button does nothing with
    ASSERT_EQ(QApplication::focusWidget(), button);
    expectFrameIn(deviceGrab(window()), place, dpr);
    QWheelEvent notch(QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(button, &notch);
    settle();
    EXPECT_EQ(part(deviceGrab(window()), place), part(mouseOnly, place)) << "the frame stayed after the wheel";
}

}  // namespace
