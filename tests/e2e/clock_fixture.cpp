#include "clock_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace e2e {

namespace {

constexpr double kDegreesPerRadian = 180 / 3.14159265358979323846;
// Past the hub and its yellow rim, in pixels; nearer than that a hand is hidden.
constexpr double kPastTheHub = 20;
constexpr double kHubReach = 25;
// Fewer pixels than this of a colour is no hand: one may lie over most of another.
constexpr std::size_t kFewestPixels = 20;

double clockwiseFromTop(double dx, double dy) {
    const double a = std::atan2(dx, -dy) * kDegreesPerRadian;
    return a < 0 ? a + 360 : a;
}

}  // namespace

Point dialPixel(double dx, double dy) {
    return Point{static_cast<int>(kInnerLeftPx) + px(kCentreX + dx),
                 static_cast<int>(kInnerTopPx) + px(kCentreY + dy)};
}

void ClockE2E::openClockAt(const std::string& time) {
    auto year = openYearWindow(x, time);
    ASSERT_TRUE(year);
    const Rect y = x.clientRect(*year);
    x.movePointer(y.x + px(5332.5) + 40, y.y + px(7162.5) + 16);
    x.click();
    auto found = x.waitForWindow("Orologio 24 ore");
    ASSERT_TRUE(found);
    clock = *found;
    ASSERT_TRUE(x.waitFor([&] { return x.isMaximised(clock); }));
    area = x.clientRect(clock);
    // Loaded and painted: the disc's dark top.
    ASSERT_TRUE(x.waitForPixel(dialX(0), dialY(-kRadius / 2), kDark));
}

bool ClockE2E::handShows(double endX, double endY, double reach, double length, unsigned colour) {
    const double f = reach / length;
    return x.waitForPixel(dialX(endX * f), dialY(endY * f), colour);
}

bool ClockE2E::handsShow(double sx, double sy, double mx, double my, double hx, double hy) {
    return handShows(sx, sy, 3100, kSecondLength, kSecondBlue) &&
           handShows(mx, my, 2560, kMinuteLength, kMinuteGreen) && handShows(hx, hy, 1600, kHourLength, kHourRed);
}

// Calls `visit(x, y, distance)` for each pixel of the picture within `radius` of (cx, cy).
template <typename Visit>
void forEachPixelWithin(const Screenshot& picture, double cx, double cy, double radius, Visit visit) {
    const int top = std::max(0, static_cast<int>(cy - radius));
    const int bottom = std::min(picture.height() - 1, static_cast<int>(cy + radius));
    const int left = std::max(0, static_cast<int>(cx - radius));
    const int right = std::min(picture.width() - 1, static_cast<int>(cx + radius));
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (const double d = std::hypot(x - cx, y - cy); d <= radius) visit(x, y, d);
}

std::optional<HandsSeen> readHands(const Screenshot& picture, Point origin) {
    // The hands start at the hub's centre: the middle of its yellow rim.
    const Point nominal = dialPixel(0, 0);
    double hubX = 0, hubY = 0;
    int hubPixels = 0;
    forEachPixelWithin(picture, nominal.x - origin.x, nominal.y - origin.y, kHubReach, [&](int x, int y, double) {
        if (picture.pixel(x, y) == kHubYellow) hubX += x, hubY += y, ++hubPixels;
    });
    if (hubPixels == 0) return std::nullopt;
    const double cx = hubX / hubPixels, cy = hubY / hubPixels;

    HandsSeen seen;
    struct Hand {
        unsigned colour;
        double length;
        double* angle;
        std::vector<std::size_t>* pixels;
    };
    const Hand hands[] = {{kSecondBlue, kSecondLength, &seen.second, &seen.secondPixels},
                          {kMinuteGreen, kMinuteLength, &seen.minute, &seen.minutePixels},
                          {kHourRed, kHourLength, &seen.hour, &seen.hourPixels}};
    for (const Hand& hand : hands) {
        double sumX = 0, sumY = 0;
        forEachPixelWithin(picture, cx, cy, hand.length / 15 + 4, [&](int x, int y, double d) {
            if (d < kPastTheHub || picture.pixel(x, y) != hand.colour) return;
            sumX += x - cx, sumY += y - cy;
            hand.pixels->push_back(static_cast<std::size_t>(y) * picture.width() + x);
        });
        if (hand.pixels->size() < kFewestPixels) return std::nullopt;
        *hand.angle = clockwiseFromTop(sumX, sumY);
    }
    return seen;
}

double turn(double a, double b) {
    const double d = std::fmod(b - a, 360.0);
    return d >= 180 ? d - 360 : d < -180 ? d + 360 : d;
}

// A second turns the second hand by 6 degrees and the minute hand by 0.1; a
// minute turns the hour hand, which goes round once a day, by 0.25.
std::optional<TimeSeen> readTime(const HandsSeen& hands, double tolerance) {
    const int s = static_cast<int>(std::lround(hands.second / 6)) % 60;
    const int m = static_cast<int>(std::lround((hands.minute - 0.1 * s) / 6 + 60)) % 60;
    const int h = static_cast<int>(std::lround((hands.hour - 0.25 * m) / 15 + 24)) % 24;
    const double worst = std::max({std::abs(turn(6.0 * s, hands.second)),
                                   std::abs(turn(6.0 * m + 0.1 * s, hands.minute)),
                                   std::abs(turn(15.0 * h + 0.25 * m, hands.hour))});
    if (worst > tolerance) return std::nullopt;
    return TimeSeen{(h * 60 + m) * 60 + s, worst};
}

}  // namespace e2e
