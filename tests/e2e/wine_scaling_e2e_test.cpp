// The Windows build at the display scalings that classroom laptops use,
// beside the Linux build at the same scale factor: Wine's LogPixels 96, 120,
// 144, 168 and 192 are Windows' 100%, 125%, 150%, 175% and 200%. Each screen is compared
// in device pixels with the Linux build's, from the first frame on.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "clock_fixture.h"
#include "wine_prefix.h"
#include "x_session.h"
#include "year_window.h"

using namespace e2e;

namespace {

constexpr unsigned kNight = 0x500055;
constexpr unsigned kBackground = 0xFFFFC0;
constexpr unsigned kBlack = 0x000000;
constexpr unsigned kOrange = 0xFF8000;  // the bare window's
constexpr const char* kTime = "@2026-12-22 10:30:15";
constexpr auto kWindowDeadline = 60s;
constexpr auto kHold = 80ms;
// A screen as large as a classroom laptop's, so that at 200% the ring still shows whole.
constexpr int kScreenWidth = 1920, kScreenHeight = 1080;
// Day 90's marker, in logical pixels of the window.
constexpr Point kMarker90{697, 281};

struct Scaling {
    int logPixels;
    const char* factor;  // Qt's scale factor on Linux for the same size
    double scale() const { return logPixels / 96.0; }
};

// What the fonts and the styles of the two systems draw differently, in twips. On the year screen: the strip
// of the date and the upper season labels, the lower season labels, the button. On the clock screen: the
// column of labels, readouts and the scroll bar right of the dial, and the ring of hour numerals round the
// dial's centre.
struct TwipsRect {
    double left, top, width, height;
};
constexpr TwipsRect kYearByFonts[] = {
    {0, 0, 1e6, 955 + 735}, {990, 6876, 2655, 735}, {7920, 6876, 2655, 735}, {5332.5, 7162.5, 1215, 495}};
constexpr TwipsRect kClockByFonts[] = {{8400, 240, 11880 - 8400, 7815 - 240}};
constexpr double kNumeralsFrom = 2800 - 500, kNumeralsTo = 2800 + 500;

bool inAny(const TwipsRect* rects, std::size_t n, int x, int y, double scale) {
    const int margin = static_cast<int>(std::ceil(2 * scale));
    for (std::size_t i = 0; i < n; ++i) {
        const TwipsRect& r = rects[i];
        if (x >= devicePx(r.left, scale) - margin && x <= devicePx(r.left + r.width, scale) + margin &&
            y >= devicePx(r.top, scale) - margin && y <= devicePx(r.top + r.height, scale) + margin)
            return true;
    }
    return false;
}

bool yearByFonts(int x, int y, double scale) { return inAny(kYearByFonts, std::size(kYearByFonts), x, y, scale); }

// The clock's dial centre in the window's device pixels.
Point dialCentre(double scale) {
    return Point{static_cast<int>(std::lround((kInnerLeftPx + kCentreX / 15) * scale)),
                 static_cast<int>(std::lround((kInnerTopPx + kCentreY / 15) * scale))};
}

bool clockByFonts(int x, int y, double scale) {
    if (inAny(kClockByFonts, std::size(kClockByFonts), x, y, scale)) return true;
    const Point c = dialCentre(scale);
    const double r = std::hypot(x - c.x, y - c.y) * 15 / scale;
    return r >= kNumeralsFrom && r <= kNumeralsTo;
}

// The pixels of `shot` whose colour no pixel of `reference` within `reach` has, leaving out those that `skip`
// names; how many, and the first.
struct Unmatched {
    int count = 0;
    std::string first;
};
Unmatched unmatched(const Screenshot& shot, const Screenshot& reference, int reach,
                    const std::function<bool(int, int, unsigned)>& skip) {
    Unmatched result;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const unsigned colour = shot.pixel(x, y);
            if (skip(x, y, colour)) continue;
            bool found = false;
            for (int dy = -reach; dy <= reach && !found; ++dy)
                for (int dx = -reach; dx <= reach && !found; ++dx) {
                    const int rx = x + dx, ry = y + dy;
                    found = rx >= 0 && ry >= 0 && rx < reference.width() && ry < reference.height() &&
                            reference.pixel(rx, ry) == colour;
                }
            if (!found && result.count++ == 0)
                result.first = std::to_string(x) + "," + std::to_string(y) + " #" + std::to_string(colour);
        }
    return result;
}

// A row between the upper season labels and the ring, where no control lies, in twips.
constexpr double kBandRow = 1900;

// The first column of the picture's row y that is no longer night.
int bandEnd(const Screenshot& shot, int y) {
    int x = 0;
    while (x < shot.width() && shot.pixel(x, y) == kNight) ++x;
    return x;
}

// Under Wine a window takes the first move of the pointer into it for its entry alone: the pointer goes on
// moving within the place, a pixel to and fro, until the title shows that the program saw it there.
bool pointAt(XSession& x, Window w, Point p, const std::string& title) {
    int step = 0;
    return x.waitFor([&] {
        x.movePointer(p.x + step++ % 2, p.y);
        return x.waitForTitle(w, title, 200ms);
    }, 10s);
}

// What a run of the year screen, a press of day 90 and the clock screen showed.
struct Seen {
    Rect year, clock;
    bool yearMaximised = false, clockMaximised = false;
    std::optional<Screenshot> start, pressed, clockShot;
};

// Drives a started program through the three screens; `year` is its window, maximised and painted.
void drive(XSession& x, Window year, double scale, const std::string& build, Seen& seen) {
    seen.yearMaximised = x.isMaximised(year);
    const Rect area = seen.year = x.clientRect(year);

    // Before any press, once the program has answered the pointer: under Wine the window takes its last
    // resize only after its first frame.
    x.movePointer(area.x + area.width - 5, area.y + area.height - 5);
    const Point marker{area.x + static_cast<int>(std::lround(kMarker90.x * scale)),
                       area.y + static_cast<int>(std::lround(kMarker90.y * scale))};
    ASSERT_TRUE(pointAt(x, year, marker, "Solstizio invernale")) << build << ": day 90 not pointed at";
    seen.start = x.capture(area);
    x.clickHeld(kHold);
    // The band reaches right of the middle on 21 December; the press is done once it has been painted.
    ASSERT_TRUE(x.waitFor([&] {
        return bandEnd(x.capture(Rect{area.x, area.y + devicePx(kBandRow, scale), area.width, 1}), 0) > area.width / 2;
    }, 20s)) << build << ": no band after the press";
    seen.pressed = x.capture(area);

    x.movePointer(area.x + devicePx(5332.5, scale) + static_cast<int>(40 * scale),
                  area.y + devicePx(7162.5, scale) + static_cast<int>(16 * scale));
    x.clickHeld(kHold);
    auto clock = x.waitForWindow("Orologio 24 ore", kWindowDeadline);
    ASSERT_TRUE(clock) << build << ": the button opened no clock screen";
    ASSERT_TRUE(x.waitFor([&] { return x.isMaximised(*clock); }));
    seen.clockMaximised = true;
    const Rect c = seen.clock = x.clientRect(*clock);
    // Loaded and painted: the disc's dark top.
    const Point centre = dialCentre(scale);
    ASSERT_TRUE(x.waitForPixel(c.x + centre.x, c.y + centre.y - static_cast<int>(kRadius / 2 / 15 * scale), kDark));
    // And a tick on: the seconds readout has changed once.
    const Rect seconds{c.x + static_cast<int>(kSecondsSpot.x * scale), c.y + static_cast<int>(kSecondsSpot.y * scale),
                       static_cast<int>(kSecondsSpot.width * scale), static_cast<int>(kSecondsSpot.height * scale)};
    const Screenshot before = x.capture(seconds);
    ASSERT_TRUE(x.waitFor([&] { return !(x.capture(seconds) == before); }, 3s)) << build << ": no tick";
    seen.clockShot = x.capture(c);
    x.closeWindow(*clock);
    EXPECT_EQ(x.waitForExit(20s), 0);
}

// The pixels of its window that Wine leaves unpainted at this scaling whatever the program: those that a bare
// maximised Qt window, built the same way, leaves black. (At 150% and 200%, the few rows at the bottom.)
std::optional<Screenshot> unpaintedByWine(XSession& x, WinePrefix& wine) {
    x.startCommand(wine.bareWindow(), wine.environment());
    const auto bare = x.waitForWindow("velorina_bare_window", kWindowDeadline);
    if (!bare || !x.waitFor([&] { return x.isMaximised(*bare) && x.clientRect(*bare).width == x.workArea().width; }))
        return std::nullopt;
    const Rect area = x.clientRect(*bare);
    if (!x.waitForPixel(area.x + area.width / 2, area.y + area.height / 2, kOrange)) return std::nullopt;
    Screenshot shot = x.capture(area);
    x.closeWindow(*bare);
    if (x.waitForExit(20s) != 0) return std::nullopt;
    return shot;
}

class WindowsBuildScaled : public ::testing::TestWithParam<Scaling> {
protected:
    void TearDown() override { wine.setLogPixels(96); }
    WinePrefix& wine = WinePrefix::instance();
};

TEST_P(WindowsBuildScaled, WholeFromTheFirstFrameWithMarkersAndBandOnTheLinuxPixels) {
    const Scaling scaling = GetParam();
    const double scale = scaling.scale();
    Seen onLinux, onWindows;
    std::optional<Screenshot> bare;
    {
        XSession x(kScreenWidth, kScreenHeight);
        x.startProgram(kTime, {std::string("QT_SCALE_FACTOR=") + scaling.factor});
        auto year = waitForYearWindow(x, 10s, scale);
        ASSERT_TRUE(year) << "the Linux build opened no year window";
        drive(x, *year, scale, "Linux", onLinux);
        if (HasFatalFailure()) return;
    }
    {
        wine.setLogPixels(scaling.logPixels);
        wine.newSession();
        XSession x(kScreenWidth, kScreenHeight);
        bare = unpaintedByWine(x, wine);
        ASSERT_TRUE(bare) << "the bare Qt window did not open maximised and painted, and end";
        x.startCommand(wine.program(), wine.environment(kTime));
        auto year = waitForYearWindow(x, kWindowDeadline, scale);
        ASSERT_TRUE(year) << "no year window, maximised and painted";
        saveScreenshot(x, *year, "windows-year-" + std::to_string(scaling.logPixels) + "dpi.png");
        drive(x, *year, scale, "Windows", onWindows);
        if (HasFatalFailure()) return;
    }

    EXPECT_TRUE(onWindows.yearMaximised);
    EXPECT_TRUE(onWindows.clockMaximised);
    ASSERT_EQ(onWindows.year.width, onLinux.year.width);
    ASSERT_EQ(onWindows.year.height, onLinux.year.height);
    ASSERT_EQ(onWindows.clock.width, onLinux.clock.width);
    ASSERT_EQ(onWindows.clock.height, onLinux.clock.height);
    ASSERT_EQ(bare->width(), onWindows.year.width);
    ASSERT_EQ(bare->height(), onWindows.year.height);
    const auto wineLeavesBlack = [&](int x, int y) { return bare->pixel(x, y) == kBlack; };

    // The year screen, at the start and after the press: every pixel, both ways, within a device pixel of one
    // of the same colour in the other build (at 100% on the very same pixel), but where the fonts draw and where
    // Wine paints no window.
    const int reach = scaling.logPixels == 96 ? 0 : 1;
    const auto yearFonts = [&](int x, int y, unsigned) { return yearByFonts(x, y, scale) || wineLeavesBlack(x, y); };
    for (const auto& [what, windows, linux] :
         {std::tuple{"at the start", &*onWindows.start, &*onLinux.start},
          std::tuple{"after the press", &*onWindows.pressed, &*onLinux.pressed}}) {
        const Unmatched stray = unmatched(*windows, *linux, reach, yearFonts);
        EXPECT_EQ(stray.count, 0) << what << ": pixels where the Linux build has none of their colour, the first at "
                                  << stray.first;
        const Unmatched missing = unmatched(*linux, *windows, reach, yearFonts);
        EXPECT_EQ(missing.count, 0) << what << ": pixels of the Linux build that are not there, the first at "
                                    << missing.first;
    }
    const int row = devicePx(kBandRow, scale);
    EXPECT_NEAR(bandEnd(*onWindows.pressed, row), bandEnd(*onLinux.pressed, row), reach);

    // The clock screen: its hands move between the two pictures, so only black is compared, and a place where
    // a hand lies in the Linux build's picture may be black in the other.
    const Screenshot& linuxClock = *onLinux.clockShot;
    const auto notBlackOrUnderAHand = [&](int x, int y, unsigned colour) {
        if (colour != kBlack || clockByFonts(x, y, scale) || wineLeavesBlack(x, y)) return true;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int rx = x + dx, ry = y + dy;
                if (rx < 0 || ry < 0 || rx >= linuxClock.width() || ry >= linuxClock.height()) continue;
                const unsigned c = linuxClock.pixel(rx, ry);
                if (c == kSecondBlue || c == kMinuteGreen || c == kHourRed) return true;
            }
        return false;
    };
    const Unmatched black = unmatched(*onWindows.clockShot, linuxClock, reach == 0 ? 1 : reach, notBlackOrUnderAHand);
    EXPECT_EQ(black.count, 0) << "black pixels on the clock screen where the Linux build has none, the first at "
                              << black.first;
}

INSTANTIATE_TEST_SUITE_P(LogPixels, WindowsBuildScaled,
                         ::testing::Values(Scaling{96, "1"}, Scaling{120, "1.25"}, Scaling{144, "1.5"},
                                           Scaling{168, "1.75"}, Scaling{192, "2"}),
                         [](const ::testing::TestParamInfo<Scaling>& info) {
                             return std::to_string(info.param.logPixels);
                         });

}  // namespace
