// The persistent drawing when its window moves to a screen of another scale:
// drawn again at the new ratio, pixel for pixel as a fresh drawing there.
// CTest runs these alone, on three screens side by side of device-pixel
// ratios 1, 2 and 1.5.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include "canvas/surface_widget.h"
#include "clock/draw_phase_disc.h"
#include "clock_fixture.h"
#include "platform/form.h"
#include "screen_fixture.h"
#include "year_fixture.h"

using namespace testing_support;
using velorina::Color;
using velorina::Form;
using velorina::Int16;

namespace {

QScreen* screenOfRatio(double ratio) {
    for (QScreen* s : QGuiApplication::screens())
        if (s->devicePixelRatio() == ratio) return s;
    return nullptr;
}

// Puts a window on a screen, as a window dragged across to another monitor.
void moveToScreen(QWidget* window, double ratio) {
    QScreen* screen = screenOfRatio(ratio);
    ASSERT_NE(screen, nullptr) << "no screen of ratio " << ratio << ": run on the three screens' configuration";
    window->windowHandle()->setScreen(screen);
    window->move(screen->geometry().topLeft() + QPoint(10, 10));
    settle();
    ASSERT_EQ(window->devicePixelRatioF(), ratio);
}

// The persistent drawing of a surface's widget, at its own ratio.
QImage pixelsOf(QWidget* surface) {
    auto* widget = static_cast<velorina::SurfaceWidget*>(surface);
    EXPECT_EQ(widget->image().devicePixelRatio(), surface->devicePixelRatioF());
    return widget->image().copy();
}

constexpr velorina::FormDesign kDesign{.caption = "drawing", .innerWidth = 6000, .innerHeight = 4500,
                                       .backColor = Color(0xC0FFFF)};

// A bit of everything a surface draws: lines thin and wide, a band of lines
// one twip apart, points, circles with arcs, pies and aspects, and a disc
// drawn over and over as the clock's is.
void drawEverything(Form& form) {
    form.setDrawWidth(5);
    for (int k = 0; k < 12; ++k) form.line(3000, 2250, 3000 + 150 * k, 400 + 90 * k, Color(0xC8FF00));
    for (int k = 0; k < 20; ++k) form.pset(300 + 97.5f * k, 4000, Color(0xFF00FF));
    form.setDrawWidth(1);
    for (float y = 100; y <= 1600; ++y) form.line(0, y, 2210.5f, y, Color(0x550050));
    // Lines that share their ends but are not one twip apart, many on one
    // row of pixels, and a band that goes on in another colour.
    for (float y = 1700; y <= 1900; y += 7) form.line(0, y, 1800, y, Color(0x550050));
    for (float y = 1901; y <= 2000; ++y) form.line(0, y, 1800, y, Color(0x005500));
    form.circle(1500, 3000, 700, Color(0x0000FF), -0.5, -2.5, 0.6);
    form.circle(4500, 3000, 600, Color(0x00FF00), 1.0, 4.0, 1.7);
    for (double degrees : {45.0, 90.0, 140.0, 100.0}) velorina::clock::DrawPhaseDisc(form, 4500, 1200, degrees, 900);
}

class RatioChange : public ::testing::Test {
protected:
    // A fresh drawing of everything, made on a window that is already on the
    // screen of that ratio.
    QImage freshAt(double ratio) {
        Form fresh(kDesign);
        fresh.show();
        settle();
        moveToScreen(windowOf(fresh), ratio);
        drawEverything(fresh);
        settle();
        return pixelsOf(windowOf(fresh));
    }
};

TEST_F(RatioChange, ADrawingMovedToOtherScalesIsAsAFreshOneThere) {
    Form form(kDesign);
    form.show();
    settle();
    moveToScreen(windowOf(form), 1);
    drawEverything(form);
    settle();
    const QImage atOne = pixelsOf(windowOf(form));

    for (double ratio : {2.0, 1.0, 1.5, 1.0}) {
        SCOPED_TRACE(ratio);
        moveToScreen(windowOf(form), ratio);
        const QImage moved = pixelsOf(windowOf(form));
        const QImage fresh = freshAt(ratio);
        ASSERT_EQ(moved.size(), fresh.size());
        EXPECT_TRUE(moved == fresh) << "the drawing moved to ratio " << ratio << " differs from a fresh one there";
        // What a window shows is its drawing: it is painted at the new ratio too.
        EXPECT_EQ(grab(windowOf(form)).devicePixelRatio(), ratio);
    }
    EXPECT_TRUE(pixelsOf(windowOf(form)) == atOne) << "back at ratio 1, not as it was";
}

class YearRatioChange : public YearFixture {};

TEST_F(YearRatioChange, TheNightBandStaysOnEveryScale) {
    showScreen();
    moveToScreen(window(), 1);
    screen.image1MouseDown(Int16(90), velorina::MouseEvent{});
    settle();
    const QRgb night = qRgb(80, 0, 85);
    for (double ratio : {2.0, 1.0, 1.5}) {
        SCOPED_TRACE(ratio);
        moveToScreen(window(), ratio);
        const QImage moved = pixelsOf(window());
        EXPECT_EQ(moved.pixel(1, moved.height() - 2), night) << "the band is gone";
        // The same day pressed again there: a fresh band at this ratio.
        screen.image1MouseDown(Int16(90), velorina::MouseEvent{});
        settle();
        EXPECT_TRUE(moved == pixelsOf(window())) << "the band moved to ratio " << ratio << " is not as one drawn there";
    }
}

class ClockRatioChange : public clock_testing::ClockScreenTest {};

// The dial's marks and the disc, drawn at load and by the scroll bar.
TEST_F(ClockRatioChange, TheDialAndTheDiscStayOnEveryScale) {
    clock_testing::PauseRecorder pauses;
    moveToScreen(window(), 1);
    ui().hScroll1.setValue(Int16(100));
    settle();
    QWidget* dial = widgetOf(ui().PicLuna);
    const QImage atOne = pixelsOf(dial);
    const auto count = [](const QImage& image, QRgb colour) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour;
        return n;
    };
    const int majorAtOne = count(atOne, clock_testing::kMajorMark), minorAtOne = count(atOne, clock_testing::kMinorMark);
    const int lightAtOne = count(atOne, clock_testing::kLight), darkAtOne = count(atOne, clock_testing::kDark);
    ASSERT_GT(majorAtOne, 0);
    ASSERT_GT(minorAtOne, 0);
    expectDiscFor(100);
    for (double ratio : {2.0, 1.0, 1.5, 1.0}) {
        SCOPED_TRACE(ratio);
        moveToScreen(window(), ratio);
        const QImage moved = pixelsOf(dial);
        // The marks cover as much of the dial as before, in device pixels
        // the ratio's square as many, give or take their rounded edges.
        const double area = ratio * ratio;
        EXPECT_NEAR(count(moved, clock_testing::kMajorMark) / area, majorAtOne, 0.35 * majorAtOne) << "major marks";
        EXPECT_NEAR(count(moved, clock_testing::kMinorMark) / area, minorAtOne, 0.35 * minorAtOne) << "dots";
        // The disc for 100, its day and its night as large as before.
        EXPECT_NEAR(count(moved, clock_testing::kLight) / area, lightAtOne, 0.03 * lightAtOne) << "the disc's day";
        EXPECT_NEAR(count(moved, clock_testing::kDark) / area, darkAtOne, 0.03 * darkAtOne) << "the disc's night";
    }
    EXPECT_TRUE(pixelsOf(dial) == atOne) << "back at ratio 1, not as it was";
}

}  // namespace
