#include <gtest/gtest.h>

#include <QPainter>
#include <functional>
#include <vector>

#include "paint/surface_pixels.h"

using velorina::Twips;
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

}  // namespace
