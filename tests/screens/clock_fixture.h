#pragma once

// Helpers for the clock screen's tests: the picture box's drawing, and
// measures of what is drawn on it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <cmath>
#include <string>
#include <vector>

#include "clock/clock_screen.h"
#include "year/year_screen.h"
#include "canvas/surface_widget.h"
#include "screen_fixture.h"

namespace clock_testing {

using velorina::TimeOfDay;

inline QRgb rgb(velorina::Color c) { return qRgb(c.red(), c.green(), c.blue()); }

inline const QRgb kLight = qRgb(255, 255, 192);
inline const QRgb kDark = qRgb(128, 64, 0);
inline const QRgb kBlack = qRgb(0, 0, 0);
inline const QRgb kMajorMark = qRgb(0, 255, 200);
inline const QRgb kMinorMark = qRgb(255, 0, 255);

using testing_support::BoxAnswerer;
using testing_support::FixedTime;
using testing_support::PauseRecorder;
using testing_support::toPixel;

// What a picture box or form shows within its border, through its paint
// event as the screen shows it, with the windowless controls given hidden
// for the moment: its drawing without what lies above it.
template <typename... Above>
QImage drawingOf(velorina::Control& box, Above&... above) {
    [[maybe_unused]] const bool shown[] = {true, above.visible()...};
    (above.setVisible(false), ...);
    QWidget* widget = widgetOf(box);
    QImage image = widget->grab(widget->contentsRect()).toImage().convertToFormat(QImage::Format_RGB32);
    std::size_t i = 1;
    (above.setVisible(shown[i++]), ...);
    return image;
}

// The dial's drawing without the hands and the hub.
inline QImage dialDrawing(velorina::clock::Form2Controls& ui) {
    return drawingOf(ui.PicLuna, ui.secondo, ui.minuto, ui.ora, ui.centro);
}

// The disc of centre (cx, cy) and radius r, all in twips, as drawn.
struct DiscProbe {
    const QImage& image;
    double cx, cy, r;  // pixels: the centre pixel's middle and the radius

    DiscProbe(const QImage& img, double xTwips, double yTwips, double rTwips)
        : image(img), cx(toPixel(xTwips) + 0.5), cy(toPixel(yTwips) + 0.5), r(rTwips / 15.0) {}

    QRgb at(double fx, double fy) const {
        return image.pixel(static_cast<int>(std::floor(cx + fx * r)), static_cast<int>(std::floor(cy + fy * r)));
    }
    QRgb atPixels(int dx, int dy) const {
        return image.pixel(static_cast<int>(cx) + dx, static_cast<int>(cy) + dy);
    }

    struct Count {
        int light = 0, dark = 0, other = 0;
        double litShare() const { return light / static_cast<double>(light + dark); }
    };
    // Every pixel well inside the outline.
    Count inside() const {
        Count c;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) > r - 1.5) continue;
                const QRgb p = image.pixel(x, y);
                (p == kLight ? c.light : p == kDark ? c.dark : c.other)++;
            }
        return c;
    }
    // How far from the centre, down (dy = 1) or up (dy = -1) the centre
    // column, the colour first changes.
    int edgeAlongColumn(int dy) const {
        const QRgb first = atPixels(0, dy);
        for (int k = 1; k < static_cast<int>(r); ++k)
            if (atPixels(0, dy * k) != first) return k;
        return -1;
    }
    // Pixels well inside the outline and more than two pixels from an edge of
    // the ideal picture of phase d whose colour is not the ideal one.
    int strayPixels(int d) const;
};

// Whether the point (dx, dy) from the centre, y downwards, is lit on the disc
// of radius R for phase d, as the picture is described: a half lit, and an
// ellipse across the full width (or height) with half-height (or half-width) R * r.
inline bool idealLit(int d, double dx, double dy, double R) {
    const auto insideEllipse = [&](double ax, double ay) { return (dx * dx) / (ax * ax) + (dy * dy) / (ay * ay) < 1; };
    if (d < 90) return dy > 0 && !insideEllipse(R, R * (1 - d / 90.0));
    if (d < 180) return dy > 0 || insideEllipse(R, R * (d - 90) / 90.0);
    if (d < 270) return dx > 0 || insideEllipse(R * (1 - (d - 180) / 90.0), R);
    return dx > 0 && !insideEllipse(R * (d - 270) / 90.0, R);
}

inline int DiscProbe::strayPixels(int d) const {
    int stray = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            if (std::hypot(dx, dy) > r - 1.5) continue;
            const bool lit = idealLit(d, dx, dy, r);
            bool nearEdge = false;
            for (int oy = -2; oy <= 2 && !nearEdge; ++oy)
                for (int ox = -2; ox <= 2 && !nearEdge; ++ox) nearEdge = idealLit(d, dx + ox, dy + oy, r) != lit;
            if (!nearEdge && image.pixel(x, y) != (lit ? kLight : kDark)) ++stray;
        }
    return stray;
}

struct Component {
    int pixels = 0;
    QRect box;
};

// The 8-connected areas of exactly this colour.
inline std::vector<Component> componentsOf(const QImage& image, QRgb colour) {
    std::vector<Component> found;
    std::vector<char> seen(static_cast<std::size_t>(image.width() * image.height()), 0);
    const auto index = [&](int x, int y) { return static_cast<std::size_t>(y * image.width() + x); };
    for (int y0 = 0; y0 < image.height(); ++y0)
        for (int x0 = 0; x0 < image.width(); ++x0) {
            if (seen[index(x0, y0)] || image.pixel(x0, y0) != colour) continue;
            Component c;
            std::vector<QPoint> stack{{x0, y0}};
            seen[index(x0, y0)] = 1;
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                ++c.pixels;
                c.box = c.box.isNull() ? QRect(p, QSize(1, 1)) : c.box.united(QRect(p, QSize(1, 1)));
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int x = p.x() + dx, y = p.y() + dy;
                        if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) continue;
                        if (seen[index(x, y)] || image.pixel(x, y) != colour) continue;
                        seen[index(x, y)] = 1;
                        stack.emplace_back(x, y);
                    }
            }
            found.push_back(c);
        }
    return found;
}

// A part of the scroll bar (arrow, track, thumb), in its window's coordinates.
inline QPoint scrollBarPart(QScrollBar* bar, QStyle::SubControl part, QPoint offset = {}) {
    QStyleOptionSlider opt;
    opt.initFrom(bar);
    opt.orientation = bar->orientation();
    opt.minimum = bar->minimum();
    opt.maximum = bar->maximum();
    opt.sliderPosition = bar->sliderPosition();
    opt.sliderValue = bar->value();
    opt.singleStep = bar->singleStep();
    opt.pageStep = bar->pageStep();
    opt.upsideDown = false;
    opt.subControls = QStyle::SC_All;
    const QRect r = bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, part, bar);
    return bar->mapTo(bar->window(), r.center() + offset);
}

// The clock screen loaded and shown, with the clock fixed at 10:30:17 and the
// pauses recorded.
class ClockScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        screen.show();
        testing_support::settle();
    }
    void TearDown() override {
        screen.unload();
        if (yearScreen_ != nullptr) yearScreen_->unload();
        testing_support::settle();
    }

    velorina::clock::Form2Controls& ui() { return *screen.ui(); }
    QWidget* window() { return windowOf(ui().form); }
    QScrollBar* bar() { return static_cast<QScrollBar*>(widgetOf(ui().hScroll1)); }
    double W() { return ui().PicLuna.scaleWidth(); }
    double H() { return ui().PicLuna.scaleHeight(); }
    DiscProbe disc(const QImage& image) { return DiscProbe(image, W() / 2, H() / 2, W() / 3); }
    // The disc shows v: its lit share is v/180, it matches the picture of v
    // away from its edges, and the edge of its ellipse lies R * r from the
    // centre on the column through it.
    void expectDiscFor(int v) {
        EXPECT_EQ(ui().Text1.caption(), std::to_string(v));
        const QImage drawing = dialDrawing(ui());
        const DiscProbe d = disc(drawing);
        EXPECT_NEAR(d.inside().litShare(), v / 180.0, 0.01) << v;
        EXPECT_EQ(d.strayPixels(v), 0) << v;
        if (v < 90) {
            EXPECT_NEAR(d.edgeAlongColumn(1), d.r * (1 - v / 90.0), 1.5) << v;
        } else if (v > 90) {
            EXPECT_NEAR(d.edgeAlongColumn(-1), d.r * (v - 90) / 90.0, 1.5) << v;
        }
    }

    FixedTime time{TimeOfDay{10, 30, 17}};
    PauseRecorder pauses;
    bool yearScreenShown() const { return yearScreen_ != nullptr && yearScreen_->loaded(); }

    // The clock's button leads to the year screen, made when first shown.
    velorina::ScreenList screens;
    velorina::Screen* yearScreen_ = nullptr;
    const bool yearScreenListed = [this] {
        screens.add(velorina::ScreenName::Form1, [this](velorina::ScreenList& list) {
            auto year = std::make_unique<velorina::year::YearScreen>(list);
            yearScreen_ = year.get();
            return year;
        });
        return true;
    }();
    velorina::clock::ClockScreen screen{screens};
};

}  // namespace clock_testing
