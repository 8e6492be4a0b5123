// The screens at the scale that the desktop asks for (QT_SCALE_FACTOR): the
// same design in logical pixels and in the twips that the handlers read, and
// the persistent drawings at the device's own resolution. CTest runs these at
// the scales 1, 1.5 and 2.

#include <gtest/gtest.h>

#include <QIcon>
#include <cmath>
#include <algorithm>
#include <functional>
#include <numbers>
#include <string>
#include <set>

#include "clock/dial_geometry.h"
#include "clock_fixture.h"
#include "canvas/surface_widget.h"
#include "screen_fixture.h"
#include "year/year_screen.h"
#include "year_fixture.h"

using namespace testing_support;
using velorina::Int16;

namespace {

constexpr QRgb kNight = qRgb(80, 0, 85);
constexpr QRgb kYearBackground = qRgb(255, 255, 192);

// The scale this run was started with.
double requestedScale() { return qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble(); }

using testing_support::toDevicePixel;

velorina::SurfaceWidget& surfaceWidgetOf(QWidget* w) { return *static_cast<velorina::SurfaceWidget*>(w); }

// A grabbed window or control in device pixels, and whether a device pixel
// of it shows the widget itself rather than one of its controls.
struct DeviceGrab {
    QWidget* widget;
    double dpr;
    QImage image;
    std::function<bool(QPoint)> covered;

    explicit DeviceGrab(QWidget* w, std::function<bool(QPoint)> coverOfControls = {})
        : widget(w), dpr(w->devicePixelRatioF()), covered(std::move(coverOfControls)) {
        if (!covered) covered = [w](QPoint p) { return w->childAt(p) != nullptr; };
        const QPixmap pixmap = w->grab();
        EXPECT_EQ(pixmap.devicePixelRatio(), dpr);
        image = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
    }
    bool uncovered(int x, int y) const {
        return !covered(QPoint(static_cast<int>(x / dpr), static_cast<int>(y / dpr)));
    }
};

// What the widget shows is drawn at the device's resolution over the whole
// inner area: the grab is at the device-pixel ratio, and the inner area's
// last device row and column show the drawing's background, not a drawing
// made at the logical size and enlarged or cut short.
void expectDeviceResolutionDrawing(QWidget* w, double dpr) {
    const DeviceGrab shot(w);
    EXPECT_EQ(shot.dpr, dpr);
    const QRect inner = w->contentsRect();
    const int right = static_cast<int>(std::ceil((inner.x() + inner.width()) * dpr)) - 1;
    const int bottom = static_cast<int>(std::ceil((inner.y() + inner.height()) * dpr)) - 1;
    ASSERT_GT(shot.image.width(), right);
    ASSERT_GT(shot.image.height(), bottom);
    const QRgb back = surfaceWidgetOf(w).pixels().background();
    int shown = 0;
    for (int x = static_cast<int>(inner.x() * dpr); x <= right; ++x) {
        if (!shot.uncovered(x, bottom)) continue;
        EXPECT_EQ(shot.image.pixel(x, bottom), back) << x;
        ++shown;
    }
    for (int y = static_cast<int>(inner.y() * dpr); y <= bottom; ++y) {
        if (!shot.uncovered(right, y)) continue;
        EXPECT_EQ(shot.image.pixel(right, y), back) << y;
        ++shown;
    }
    EXPECT_GT(shown, 0);
}

class HighDpiYear : public YearFixture {};

TEST_F(HighDpiYear, TheWindowHasTheDesktopsScaleAndRoomForTheWholeDesign) {
    screen.show();
    settle();
    EXPECT_EQ(window()->devicePixelRatioF(), requestedScale());
    EXPECT_GE(window()->width(), 11880 / 15);
    EXPECT_GE(window()->height(), 8595 / 15);
}

TEST_F(HighDpiYear, TheHandlersReadTheSameTwipsAtEveryScale) {
    screen.load();
    EXPECT_EQ(ui().form.scaleWidth(), 11880.0f);
    EXPECT_EQ(ui().form.scaleHeight(), 8595.0f);
    for (const WorkedMarker& m : kWorkedMarkers) {
        EXPECT_EQ(ui().Image1[Int16(m.n)].left(), m.left) << "marker " << m.n;
        EXPECT_EQ(ui().Image1[Int16(m.n)].top(), m.top) << "marker " << m.n;
    }
    EXPECT_EQ(ui().Command1.left(), 5332.5f);
    EXPECT_EQ(ui().Command1.top(), 7162.5f);

    screen.show();
    settle();
    // Shown, the design stands at the same logical pixels as at scale 1.
    EXPECT_EQ(velorina::detail::windowRect(ui().Image1[Int16(1)]).topLeft(), QPoint(396, 143));
    EXPECT_EQ(widgetOf(ui().Command1)->pos(), QPoint(toPixel(5332.5), toPixel(7162.5)));
    EXPECT_EQ(ui().form.scaleWidth(), window()->width() * 15.0f);
    expectDeviceResolutionDrawing(window(), window()->devicePixelRatioF());
}

// Every row of the window that no control covers, from the top down to
// `height` device pixels: night up to `edge`, background from there on.
void expectBandEdge(const DeviceGrab& shot, int edge, int height) {
    int rows = 0;
    for (int y = 0; y < height; ++y) {
        if (!shot.uncovered(edge - 2, y) || !shot.uncovered(edge + 1, y)) continue;
        ASSERT_EQ(shot.image.pixel(edge - 2, y), kNight) << "row " << y;
        ASSERT_EQ(shot.image.pixel(edge - 1, y), kNight) << "row " << y;
        ASSERT_EQ(shot.image.pixel(edge, y), kYearBackground) << "row " << y;
        ASSERT_EQ(shot.image.pixel(edge + 1, y), kYearBackground) << "row " << y;
        ++rows;
    }
    EXPECT_GT(rows, height / 2);
}

TEST_F(HighDpiYear, TheNightBandEndsSharplyOnADevicePixel) {
    screen.show();
    settle();
    const auto p = exposedPointOf(ui().Image1[Int16(1)]);
    ASSERT_TRUE(p);
    clickAt(window(), *p);
    settle();

    const DeviceGrab shot(window(), coverOfControls());
    ASSERT_EQ(shot.image.width(), static_cast<int>(std::lround(window()->width() * shot.dpr)));
    // Day 1's band ends 22 twips right of the middle.
    const int edge = toDevicePixel(ui().form.scaleWidth() / 2.0 + 22, shot.dpr);
    // An edge on an odd device pixel cannot come from a drawing made at
    // half the resolution and enlarged.
    if (shot.dpr == 2) {
        ASSERT_EQ(edge % 2, 1) << edge;
    }
    expectBandEdge(shot, edge, shot.image.height());

    // A window made larger than it has been keeps the band where it was.
    const int drawnHeight = shot.image.height();
    window()->showNormal();
    window()->resize(window()->width() + 100, window()->height() + 100);
    settle();
    const DeviceGrab grown(window(), coverOfControls());
    ASSERT_GT(grown.image.height(), drawnHeight);
    expectBandEdge(grown, edge, drawnHeight);
}

class HighDpiClock : public clock_testing::ClockScreenTest {};

TEST_F(HighDpiClock, TheDialReadsTheSameTwipsAtEveryScale) {
    EXPECT_EQ(W(), 7815 - 60);
    EXPECT_EQ(H(), 7695 - 60);
    EXPECT_EQ(widgetOf(ui().PicLuna)->geometry(), QRect(24, 16, 521, 513));
    EXPECT_EQ(widgetOf(ui().hScroll1)->geometry(), QRect(584, 24, 25, 321));
    expectDeviceResolutionDrawing(widgetOf(ui().PicLuna), widgetOf(ui().PicLuna)->devicePixelRatioF());
}

// Along the middle row of the dial, leftwards from halfway out: the dark
// inside of the disc for 45, the black outline one logical pixel wide on the
// circle of radius W/3, then the rim that the first, five pixels wide drawing
// left, each colour exact. The hands, at 10:30:17, point away from that row.
TEST_F(HighDpiClock, TheDiscsOutlineIsSharpOnTheDevicePixels) {
    screen.timer1Timer();
    const DeviceGrab shot(widgetOf(ui().PicLuna));
    const double dpr = shot.dpr;
    const QPoint inner = shot.widget->contentsRect().topLeft() * dpr;
    const int cx = inner.x() + toDevicePixel(W() / 2, dpr), cy = inner.y() + toDevicePixel(H() / 2, dpr);
    const double radius = W() / 3 / 15.0 * dpr;
    const QRgb back = surfaceWidgetOf(shot.widget).pixels().background();

    int outlineFrom = -1, outlineTo = -1;  // distances from the centre, in device pixels
    for (int k = static_cast<int>(radius / 2); k < radius + 3 * dpr; ++k) {
        const QRgb c = shot.image.pixel(cx - k, cy);
        ASSERT_TRUE(c == clock_testing::kDark || c == clock_testing::kBlack || c == back)
            << "at " << k << ": " << std::hex << c;
        if (c == clock_testing::kBlack) {
            if (outlineFrom < 0) outlineFrom = k;
            outlineTo = k;
        }
    }
    ASSERT_GT(outlineFrom, 0) << "no outline on the middle row";
    EXPECT_NEAR((outlineFrom + outlineTo) / 2.0, radius, 1.0);
    EXPECT_LE(outlineTo - outlineFrom + 1, static_cast<int>(std::ceil(dpr)));
    EXPECT_EQ(shot.image.pixel(cx - outlineFrom + 1, cy), clock_testing::kDark);
    EXPECT_EQ(shot.image.pixel(cx - outlineTo - 1, cy), clock_testing::kDark);

    // At a whole scale, a circle drawn for the device steps by single device
    // pixels; one drawn at scale 1 and enlarged would be made of whole blocks.
    const int k = static_cast<int>(dpr);
    if (k < 2 || k != dpr) return;
    int steps = 0;
    const int reach = static_cast<int>(radius) + 4 * k;
    for (int y = cy - reach - (cy - reach) % k; y < cy + reach; y += k)
        for (int x = cx - reach - (cx - reach) % k; x < cx + reach; x += k) {
            if (std::fabs(std::hypot(x - cx, y - cy) - radius) > 3 * k) continue;
            std::set<QRgb> colours;
            for (int dy = 0; dy < k; ++dy)
                for (int dx = 0; dx < k; ++dx) colours.insert(shot.image.pixel(x + dx, y + dy));
            if (colours.size() > 1 && colours.contains(clock_testing::kBlack)) ++steps;
        }
    EXPECT_GT(steps, 100);
}

// The 48 minor marks, measured on the drawing's device pixels: each a round
// dot five logical pixels across, the same in every direction, its centre in
// the middle of the logical pixel that its point falls in.
TEST_F(HighDpiClock, TheMinorMarksAreRoundDotsFivePixelsAcrossOnTheirPoints) {
    const QImage drawing = clock_testing::drawingOf(ui().PicLuna);
    const double dpr = drawing.devicePixelRatio();
    const int across = static_cast<int>(std::lround(5 * dpr));
    const std::vector<clock_testing::Component> dots = clock_testing::componentsOf(drawing, clock_testing::kMinorMark);
    ASSERT_EQ(dots.size(), 48u);
    // Rounding the place to the device's grid moves the centre by up to half a
    // device pixel; at a scale between whole numbers, keeping the dot the same
    // on every side moves it by up to half a pixel more.
    const double slack = 0.5 + (dpr == std::floor(dpr) ? 0 : 0.5);

    double a = 0;
    for (Int16 k = 0; k < velorina::clock::kMarkCount; k = k + 1, a += velorina::clock::kMarkStep) {
        if (velorina::clock::isMajorMark(k)) continue;
        const velorina::clock::Dot p = velorina::clock::minorMark(a, ui().PicLuna.scaleWidth(), ui().PicLuna.scaleHeight());
        SCOPED_TRACE("mark " + std::to_string(k.value()));
        // Where the point lies in device pixels, and the middle of the logical pixel from there.
        const double x = p.x / 15.0 * dpr + dpr / 2, y = p.y / 15.0 * dpr + dpr / 2;
        const auto dot = std::find_if(dots.begin(), dots.end(), [&](const clock_testing::Component& c) {
            return c.box.contains(static_cast<int>(x), static_cast<int>(y));
        });
        ASSERT_NE(dot, dots.end());
        const QRect box = dot->box;
        EXPECT_EQ(box.width(), across);
        EXPECT_EQ(box.height(), across);
        EXPECT_NEAR(box.x() + box.width() / 2.0, x, slack);
        EXPECT_NEAR(box.y() + box.height() / 2.0, y, slack);

        // Round: the same turned a quarter or mirrored, no corner filled, as
        // many pixels as a disc of that diameter to within a tenth.
        const auto set = [&](int i, int j) { return drawing.pixel(box.x() + i, box.y() + j) == clock_testing::kMinorMark; };
        const int n = box.width() - 1;
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i <= n; ++i) {
                ASSERT_EQ(set(i, j), set(n - i, j)) << i << ", " << j;
                ASSERT_EQ(set(i, j), set(i, n - j)) << i << ", " << j;
                ASSERT_EQ(set(i, j), set(j, i)) << i << ", " << j;
            }
        EXPECT_FALSE(set(0, 0));
        EXPECT_NEAR(dot->pixels, std::numbers::pi * across * across / 4, 0.1 * across * across);
    }
}

// The title bar and the task bar ask for the icon at 16 and 32 pixels, times
// the scale; each size is the moon's own picture of that size.
void expectTheMoon(const QIcon& icon, double dpr) {
    ASSERT_FALSE(icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
    EXPECT_TRUE(sizes.contains(QSize(32, 32)));
    for (int side : {16, 32}) {
        const QImage drawn(QStringLiteral(VELORINA_RESOURCES_DIR "/moon-%1.xpm").arg(side));
        ASSERT_FALSE(drawn.isNull()) << side;
        EXPECT_EQ(icon.pixmap(QSize(side, side), 1.0).toImage().convertToFormat(QImage::Format_ARGB32),
                  drawn.convertToFormat(QImage::Format_ARGB32))
            << side;
    }
    if (dpr == 2) {
        const QPixmap titleBar = icon.pixmap(QSize(16, 16), dpr);
        EXPECT_EQ(titleBar.size(), QSize(32, 32));
        EXPECT_EQ(titleBar.toImage().convertToFormat(QImage::Format_ARGB32),
                  QImage(QStringLiteral(VELORINA_RESOURCES_DIR "/moon-32.xpm")).convertToFormat(QImage::Format_ARGB32));
    }
}

TEST(HighDpiIcons, BothWindowsShowTheProgramsMoon) {
    velorina::ScreenList screens;
    velorina::year::YearScreen year{screens};
    year.show();
    settle();
    QWidget* yearWindow = windowOf(year.ui()->form);
    expectTheMoon(yearWindow->windowIcon(), yearWindow->devicePixelRatioF());
    year.unload();
    settle();

    clock_testing::PauseRecorder pauses;
    velorina::clock::ClockScreen clock{screens};
    clock.show();
    settle();
    QWidget* clockWindow = windowOf(clock.ui()->form);
    // The clock screen's design has no icon: it shows the program's.
    expectTheMoon(clockWindow->windowIcon(), clockWindow->devicePixelRatioF());
    EXPECT_EQ(clockWindow->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
    clock.unload();
    settle();
}

}  // namespace
