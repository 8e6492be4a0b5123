// Where the keyboard focus is, seen on the pixels: a frame black outside and
// white inside, one logical pixel each, on whole device pixels at every
// scale. CTest runs these at the scales 1, 1.5 and 2. Someone who only uses
// the mouse never sees a frame.

#include <gtest/gtest.h>

#include <QTest>
#include <cmath>

#include "clock_fixture.h"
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
// pixels as a logical pixel holds.
void expectFrameIn(const QImage& image, const QRect& r, double dpr) {
    const int line = std::max(1, static_cast<int>(std::floor(dpr)));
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

}  // namespace
