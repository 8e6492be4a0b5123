#pragma once

// The year screen on its own, unloaded after each test; tests that want it
// open show it themselves.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "screen_fixture.h"
#include "year/year_screen.h"

namespace testing_support {

// Where the Load handler puts some markers of the ring at the designed size,
// worked out by hand from the ring's ellipse: the first and last days, and
// those round the turns of the ellipse's quarters.
struct WorkedMarker {
    int n;
    float left, top;
};
inline constexpr WorkedMarker kWorkedMarkers[] = {
    {1, 5940, 2149.5},   {2, 6016, 2149.5},   {90, 10391, 4214.5}, {92, 10394, 4288.5}, {180, 6208, 6442.5},
    {183, 5978, 6446.5}, {272, 1489, 4399.5}, {274, 1485, 4325.5}, {365, 5863, 2149.5},
};

class YearFixture : public ::testing::Test {
protected:
    void TearDown() override {
        screen.unload();
        settle();
    }
    velorina::year::Form1Controls& ui() { return *screen.ui(); }
    QWidget* window() { return windowOf(ui().form); }
    void showScreen() {
        screen.show();
        settle();
    }
    // Whether a control lies over a logical pixel of the window, as it is
    // now: a child widget, or one of the pictures that the window paints
    // itself.
    std::function<bool(QPoint)> coverOfControls() {
        QWidget* w = window();
        auto pictures = std::make_shared<std::vector<char>>(static_cast<std::size_t>(w->width() * w->height()), 0);
        const auto mark = [&](const velorina::ImageBox& box) {
            if (!box.visible()) return;
            const QRect r = velorina::detail::windowRect(box) & w->rect();
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x) (*pictures)[static_cast<std::size_t>(y * w->width() + x)] = 1;
        };
        mark(ui().Image2);
        for (int n = 0; n <= 365; ++n)
            if (ui().Image1.contains(velorina::Int16(n))) mark(ui().Image1[velorina::Int16(n)]);
        return [w, pictures](QPoint p) {
            if (!w->rect().contains(p)) return false;
            return w->childAt(p) != nullptr || (*pictures)[static_cast<std::size_t>(p.y() * w->width() + p.x())] != 0;
        };
    }

    velorina::ScreenList screens;
    velorina::year::YearScreen screen{screens};
};

}  // namespace testing_support
