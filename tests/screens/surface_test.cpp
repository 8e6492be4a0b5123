#include <gtest/gtest.h>

#include <QPainter>
#include <random>

#include "platform/form.h"
#include "screen_fixture.h"

using namespace testing_support;
using velorina::Color;
using velorina::Form;

namespace {

// At 15 twips a pixel, 3000 by 1500 gives a window of 200 by 100 pixels.
constexpr velorina::FormDesign kDesign{.caption = "surface", .innerWidth = 3000, .innerHeight = 1500,
                                       .backColor = Color(0xC0FFFF)};

TEST(Surface, ThinHorizontalLinesSetThePixelsThePainterWould) {
    Form form(kDesign);
    form.show();
    settle();
    QWidget* w = windowOf(form);
    const QSize size = w->size();

    QImage expected(size, QImage::Format_RGB32);
    expected.fill(rgbOf(0xC0FFFF));
    QPainter painter(&expected);
    QPen pen;
    pen.setWidth(1);
    pen.setCapStyle(Qt::FlatCap);

    // Ends on and off the surface, both directions, zero length, fractions
    // of a pixel, and many lines on one row as the night band draws them.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-600, 3600), y(-100, 1600);
    const Color colours[] = {Color(0x550050), Color(0x0000FF), Color(0x00FF00)};
    for (int i = 0; i < 400; ++i) {
        // Every fifth line starts at the left edge and every seventh has no length; the fixed seed
        // repeats the same run each time.
        const float x1 = (i % 5 == 0) ? 0 : x(random), x2 = (i % 7 == 0) ? x1 : x(random), yy = y(random);
        const Color c = colours[i % 3];
        for (int repeat = 0; repeat < 1 + i % 3; ++repeat) form.line(x1, yy + repeat, x2, yy + repeat, c);
        // The same lines in the same order, since where two colours cross the later one must win.
        for (int repeat = 0; repeat < 1 + i % 3; ++repeat) {
            pen.setColor(QColor(c.red(), c.green(), c.blue()));
            painter.setPen(pen);
            const int Y = toPixel(yy + repeat);
            painter.drawLine(QPoint(toPixel(x1), Y), QPoint(toPixel(x2), Y));
        }
    }
    painter.end();
    settle();
    EXPECT_EQ(grab(w), expected);
}

// Lines are kept as runs until something else is drawn; the pixels must not
// change when the drawing turns into an image, nor after clearing.
TEST(Surface, ClearingAndPointsKeepThePixelsOfTheLines) {
    Form form(kDesign);
    form.show();
    settle();
    QWidget* w = windowOf(form);
    // Colours hold red in the low byte: 0x550050 is red 80, green 0, blue 85, and 0x0000FF is
    // qRgb(255, 0, 0).
    const QRgb background = rgbOf(0xC0FFFF), night = qRgb(80, 0, 85), blue = qRgb(255, 0, 0);
    QImage expected(w->size(), QImage::Format_RGB32);
    expected.fill(background);

    // Covers every row, so a line that outlived cls() would show.
    for (int y = 0; y <= 1500; ++y) form.line(0, y, 2000, y, Color(0x550050));
    form.cls();
    // Twips 300 to 900 are rows 20 to 60, 41 in all; 450 to 1500 are columns 30 to 99.
    for (int y = 300; y <= 900; ++y) form.line(450, y, 1500, y, Color(0x550050));
    form.line(1500, 600, 2400, 600, Color(0x0000FF));
    settle();
    QPainter painter(&expected);
    painter.fillRect(QRect(30, 20, 70, 41), night);
    painter.fillRect(QRect(100, 40, 60, 1), blue);
    painter.end();
    EXPECT_EQ(grab(w), expected);

    // The point lands on pixel 2700 / 15 = 180, 1200 / 15 = 80, and the lines already there must
    // stay.
    form.pset(2700, 1200, Color(0x0000FF));
    expected.setPixel(180, 80, blue);
    settle();
    EXPECT_EQ(grab(w), expected);

    form.cls();
    form.line(0, 150, 300, 150, Color(0x550050));
    settle();
    expected.fill(background);
    for (int x = 0; x < 20; ++x) expected.setPixel(x, 10, night);
    EXPECT_EQ(grab(w), expected);
}

// A line drawn again on the row it drew, right after a clearing, repeats the
// last line drawn, yet must show in the window.
TEST(Surface, TheSameLineRightAfterAClearingShows) {
    Form form(kDesign);
    form.show();
    settle();
    QWidget* w = windowOf(form);
    // The second pass draws exactly what the first drew, with only cls() between them.
    for (int pass = 0; pass < 2; ++pass) {
        form.cls();
        form.line(150, 300, 900, 300, Color(0x550050));
        settle();
        const QImage image = grab(w);
        EXPECT_EQ(image.pixel(10, 20), qRgb(80, 0, 85)) << pass;
        EXPECT_EQ(image.pixel(59, 20), qRgb(80, 0, 85)) << pass;
        EXPECT_EQ(image.pixel(60, 20), qRgb(255, 255, 192)) << pass;
    }
}

TEST(Surface, BackColorKeepsTheDrawingUnlessItChanges) {
    Form form(kDesign);
    form.show();
    settle();
    QWidget* w = windowOf(form);
    form.line(0, 150, 1500, 150, Color(0x550050));
    form.setBackColor(Color(0xC0FFFF));
    settle();
    // 150 / 15 is row 10, where the line covers columns 0 to 99.
    EXPECT_EQ(grab(w).pixel(50, 10), qRgb(80, 0, 85));
    form.setBackColor(Color(0x0000FF));
    settle();
    const QImage image = grab(w);
    EXPECT_EQ(image.pixel(50, 10), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(150, 80), qRgb(255, 0, 0));
}

TEST(Surface, DrawingSurvivesShrinkingAndGrowing) {
    Form form(kDesign);
    form.show();
    settle();
    QWidget* w = windowOf(form);
    form.line(0, 1200, 2985, 1200, Color(0x550050));
    // Column 190 and row 80 now lie outside the window, so the line must be kept beyond its edge.
    w->resize(50, 50);
    settle();
    w->resize(200, 100);
    settle();
    const QImage image = grab(w);
    EXPECT_EQ(image.pixel(190, 80), qRgb(80, 0, 85));
    EXPECT_EQ(image.pixel(190, 81), qRgb(255, 255, 192));
    // Clearing must also reach the part that was cut off while the window was small.
    form.cls();
    settle();
    EXPECT_EQ(grab(w).pixel(190, 80), qRgb(255, 255, 192));
}

// Grown, a surface keeps what it showed and has only the new part painted.
// Only the Windows build goes without: its backing store loses the rest.
TEST(Surface, KeepsWhatItShowsAcrossAResizeHere) {
    Form form(kDesign);
    form.show();
    settle();
    EXPECT_TRUE(windowOf(form)->testAttribute(Qt::WA_StaticContents));
}

TEST(Surface, LoadSeesTheDesignedSizeUntilShown) {
    Form form(kDesign);
    EXPECT_EQ(form.scaleWidth(), 3000.0f);
    EXPECT_EQ(form.scaleHeight(), 1500.0f);
    form.show();
    settle();
    EXPECT_EQ(form.scaleWidth(), windowOf(form)->width() * 15.0f);
}

}  // namespace
