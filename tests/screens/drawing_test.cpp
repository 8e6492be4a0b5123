#include <gtest/gtest.h>

#include <QPainter>
#include <cmath>
#include <functional>
#include <vector>

#include "core/error.h"
#include "core/pixels.h"
#include "paint/surface_pixels.h"

using velorina::Twips;
using velorina::detail::twipsToDevice;
using velorina::detail::SurfacePixels;
using velorina::detail::PixelsView;

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF, kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kGreen = 0xFF00FF00;

// Records what a drawing tells the widget that shows it.
class RecordingView : public PixelsView {
public:
    void pixelsChanged(const QRect& deviceRect) override { changed.push_back(deviceRect); }
    void clearingOwed() override { ++owed; }
    std::vector<QRect> changed;
    int owed = 0;
};

// A thin horizontal line as a surface draws it: nothing when it repeats the
// last one, else as a row line.
void rowLine(SurfacePixels& d, Twips x1, Twips x2, Twips y, QRgb rgb) {
    if (d.repeatsRowLine(x1, y, x2, y, rgb, 1)) return;
    ASSERT_TRUE(d.drawRowLine(x1, y, x2, y, rgb, 1));
}

// Which of a row's device pixels from 0 up to `to` have the colour.
std::vector<int> columnsOf(SurfacePixels& d, int y, int to, QRgb rgb) {
    std::vector<int> found;
    const QImage& image = d.image();
    for (int x = 0; x < to; ++x)
        if (image.pixel(x, y) == rgb) found.push_back(x);
    return found;
}

std::vector<int> range(int from, int to) {
    std::vector<int> r;
    for (int x = from; x < to; ++x) r.push_back(x);
    return r;
}

// A line that lands again on the row the last one drew costs nothing only
// while that row still shows it: after a clearing, a new background, a new
// device-pixel ratio, a point on its row or a drawing on the image, the same
// line must show again.
// 150 to 900 twips is pixels 10 to 59; 300 twips is row 20.
TEST(SurfacePixels, TheSameLineShowsAgainAfterAnythingThatTookItAway) {
    struct Case {
        const char* what;
        std::function<void(SurfacePixels&)> takeAway;
        double ratio;
    };
    const Case cases[] = {
        {"a clearing", [](SurfacePixels& d) { d.clear(); }, 1},
        {"a clearing completed", [](SurfacePixels& d) { d.clear(), d.completeClearing(); }, 1},
        {"a new background", [](SurfacePixels& d) { d.setBackground(kBlue); }, 1},
        {"a point on its row", [](SurfacePixels& d) { d.fillRun(20, 30, 31, kGreen); }, 1},
        {"a new ratio", [](SurfacePixels& d) { d.fit(QSize(100, 50), 2); }, 2},
        {"a drawing on the image",
         [](SurfacePixels& d) {
             QImage& image = d.image();
             image.setDevicePixelRatio(1);
             QPainter(&image).fillRect(QRect(0, 0, 100, 50), kGreen);
             image.setDevicePixelRatio(d.ratio());
             d.imageChanged(QRect(0, 0, 100, 50));
         },
         1},
    };
    for (const Case& c : cases) {
        RecordingView view;
        SurfacePixels drawing(view);
        drawing.setBackground(kWhite);
        drawing.fit(QSize(100, 50), 1);
        rowLine(drawing, 150, 900, 300, kRed);
        c.takeAway(drawing);
        rowLine(drawing, 150, 900, 300, kRed);
        drawing.completeClearing();
        const int scale = static_cast<int>(c.ratio);
        EXPECT_EQ(columnsOf(drawing, 20 * scale, 100 * scale, kRed), range(10 * scale, 60 * scale)) << c.what;
    }
}

// Only pixels that change are reported: the same band again reports nothing,
// and a narrower band after a clearing reports the columns it gives back to
// the background, row by row as it draws, and the rows it no longer reaches
// once the clearing is completed.
TEST(SurfacePixels, ReportsOnlyThePixelsThatChange) {
    RecordingView view;
    SurfacePixels drawing(view);
    drawing.setBackground(kWhite);
    drawing.fit(QSize(100, 50), 1);
    const auto band = [&](Twips right, Twips bottom) {
        for (Twips y = 0; y <= bottom; y += 1) rowLine(drawing, 0, right, y, kRed);
    };
    band(900, 600);  // pixels 0 to 59, rows 0 to 40
    EXPECT_EQ(view.changed.size(), 41u);
    EXPECT_EQ(view.changed.front(), QRect(0, 0, 60, 1));

    view.changed.clear();
    band(900, 600);
    EXPECT_TRUE(view.changed.empty());

    drawing.clear();
    EXPECT_EQ(view.owed, 1);
    band(600, 300);  // pixels 0 to 39, rows 0 to 20
    std::vector<QRect> expected;
    for (int y = 0; y <= 20; ++y) expected.push_back(QRect(40, y, 20, 1));
    EXPECT_EQ(view.changed, expected);

    view.changed.clear();
    drawing.completeClearing();
    expected.clear();
    for (int y = 21; y <= 40; ++y) expected.push_back(QRect(0, y, 60, 1));
    EXPECT_EQ(view.changed, expected);
    EXPECT_EQ(columnsOf(drawing, 20, 100, kRed), range(0, 40));
    EXPECT_EQ(columnsOf(drawing, 21, 100, kRed), std::vector<int>());
}

constexpr double kRatios[] = {1, 1.25, 1.5, 1.75, 2, 2.5, 3};

// A line repeats the last row line where its place comes to the same row of
// device pixels, and nowhere else: at the floats on either side of the edges
// of that row and of the rows about it, above and below the last line's
// place, at every ratio.
TEST(SurfacePixels, ALineRepeatsTheRowLineExactlyOnItsRow) {
    const Twips places[] = {0, 7.5f, 300, 301.3f, 8999, -22.5f, 0.1f};
    for (const double ratio : kRatios)
        for (const Twips y : places) {
            RecordingView view;
            SurfacePixels drawing(view);
            drawing.setBackground(kWhite);
            drawing.fit(QSize(1000, 700), ratio);
            ASSERT_TRUE(drawing.drawRowLine(150, y, 900, y, kRed, 1));
            const int row = twipsToDevice(y, ratio);
            for (int edge = row - 2; edge <= row + 1; ++edge) {
                Twips t = static_cast<Twips>((edge + 0.5) * velorina::kTwipsPerPixel / ratio);
                for (int step = 0; step < 4; ++step) t = std::nextafter(t, -1e9f);
                for (int step = 0; step < 8; ++step, t = std::nextafter(t, 1e9f))
                    EXPECT_EQ(drawing.repeatsRowLine(150, t, 900, t, kRed, 1), twipsToDevice(t, ratio) == row)
                        << "ratio " << ratio << ", the line at " << y << " on row " << row << ", then at "
                        << static_cast<double>(t);
            }
        }
}

// A band of lines a twip apart, from any start, sets the pixels that its
// lines set when each is drawn as if it were the only one (a line off the
// drawing between any two), at every ratio; and so it does again at another
// ratio, drawn from its record.
TEST(SurfacePixels, ABandSetsThePixelsOfEachOfItsLines) {
    const Twips starts[] = {0, 0.4f, 7.5f, std::nextafter(7.5f, 0.0f), 13.99999f, 2.25f, -3.5f};
    const QSize size(70, 40);
    const auto drawn = [&](double ratio, Twips start, bool alone) {
        RecordingView view;
        SurfacePixels drawing(view);
        drawing.setBackground(kWhite);
        drawing.fit(size, ratio);
        for (Twips y = start; y <= start + 400; ++y) {
            drawing.line(0, y, 907.5f, y, kRed, 1);
            if (alone) drawing.line(0, -3000, 300, -3000, kBlue, 1);
        }
        return drawing.image().copy();
    };
    for (const double ratio : kRatios)
        for (const Twips start : starts) {
            const QImage band = drawn(ratio, start, false);
            EXPECT_EQ(band, drawn(ratio, start, true)) << "ratio " << ratio << ", from " << start;
        }
    for (const Twips start : starts) {
        RecordingView view;
        SurfacePixels drawing(view);
        drawing.setBackground(kWhite);
        drawing.fit(size, 1);
        for (Twips y = start; y <= start + 400; ++y) drawing.line(0, y, 907.5f, y, kRed, 1);
        for (const double ratio : kRatios) {
            drawing.fit(size, ratio);
            EXPECT_EQ(drawing.image(), drawn(ratio, start, true)) << "at ratio " << ratio << ", from " << start;
        }
    }
}

// What could not be drawn (a place beyond any screen, an angle beyond a
// turn) is refused, and is not tried again when the drawing is drawn anew at
// another ratio: the drawing there is what was drawn, as if the refused call
// had never been made.
TEST(SurfacePixels, WhatCouldNotBeDrawnIsNotDrawnAgainAtAnotherRatio) {
    struct Case {
        const char* what;
        std::function<void(SurfacePixels&)> refused;
    };
    const Case cases[] = {
        {"a thin line beyond", [](SurfacePixels& d) { d.line(0, 600, 3e9f, 600, kBlue, 1); }},
        {"a thin line down to beyond", [](SurfacePixels& d) { d.line(0, 300, 600, 3e9f, kRed, 1); }},
        {"a wide line beyond", [](SurfacePixels& d) { d.line(0, 0, 3e9f, 3e9f, kBlue, 3); }},
        {"a point beyond", [](SurfacePixels& d) { d.point(-3e9f, 0, kBlue, 1); }},
        {"a circle beyond", [](SurfacePixels& d) { d.circle(3e9f, 0, 150, {}, kBlue, 1, kGreen); }},
        {"an arc beyond a turn", [](SurfacePixels& d) { d.circle(450, 300, 150, {7.0, {}, 1.0}, kBlue, 1, {}); }},
    };
    const QSize size(70, 40);
    const auto drawnOn = [](SurfacePixels& d) {
        d.line(0, 300, 600, 300, kRed, 1);
        d.circle(450, 300, 150, {}, kBlue, 2, kGreen);
    };
    for (const Case& c : cases) {
        RecordingView view;
        SurfacePixels drawing(view);
        drawing.setBackground(kWhite);
        drawing.fit(size, 1);
        drawnOn(drawing);
        EXPECT_THROW(c.refused(drawing), velorina::RuntimeError) << c.what;
        ASSERT_NO_THROW(drawing.fit(size, 2)) << c.what;

        RecordingView freshView;
        SurfacePixels fresh(freshView);
        fresh.setBackground(kWhite);
        fresh.fit(size, 2);
        drawnOn(fresh);
        EXPECT_EQ(drawing.image(), fresh.image()) << c.what;
    }
}

}  // namespace
