#pragma once

// The clock screen under test: started at a given time, reached by a real
// click, and read back from the screen.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "x_session.h"
#include "year_window.h"

namespace e2e {

constexpr unsigned kSecondBlue = 0x0000FF;
constexpr unsigned kMinuteGreen = 0x00C000;
constexpr unsigned kHourRed = 0xFF0000;
constexpr unsigned kHubYellow = 0xFFFF00;
constexpr unsigned kLight = 0xFFFFC0;
constexpr unsigned kDark = 0x804000;

constexpr double kSecondLength = 3200, kMinuteLength = 3000, kHourLength = 2500;

// The dial: PicLuna at (360, 240) with a 2-pixel border, its inner area
// 7755 x 7635 twips, the centre at half of that and the disc's radius W/3.
constexpr double kInnerLeftPx = 360 / 15.0 + 2, kInnerTopPx = 240 / 15.0 + 2;
constexpr double kCentreX = 7755 / 2.0, kCentreY = 7635 / 2.0, kRadius = 7755 / 3.0;

// Inside the seconds readout Label2(2), clear of its edges, in the window.
const Rect kSecondsSpot{px(10800) + 10, px(6240) + 8, px(975) - 20, px(615) - 16};

// A place given in twips from the dial's centre, in the window's pixels.
Point dialPixel(double dx, double dy);

class ClockE2E : public ::testing::Test {
protected:
    // Starts the program with the clock set by `time` (see startProgram) and
    // switches to the clock screen with a real click.
    void openClockAt(const std::string& time);
    // Root coordinates of a place given in twips from the dial's centre.
    int dialX(double dx) { return area.x + dialPixel(dx, 0).x; }
    int dialY(double dy) { return area.y + dialPixel(0, dy).y; }
    // A point along a hand that no hand drawn above it can cover.
    bool handShows(double endX, double endY, double reach, double length, unsigned colour);
    bool handsShow(double sx, double sy, double mx, double my, double hx, double hy);

    XSession x;
    Window clock = 0;
    Rect area;
};

// What the hands of a picture of the dial show. Each hand is found by its
// colour alone, as the pixels of that colour round the hub; its angle is the
// direction of their sum, in degrees clockwise from the top.
struct HandsSeen {
    double second = 0, minute = 0, hour = 0;
    // The pixels of each hand, as indices into the picture.
    std::vector<std::size_t> secondPixels, minutePixels, hourPixels;
};
// `picture` shows the window from `origin` on, and holds the whole dial.
// Nothing, if a hand or the hub cannot be found.
std::optional<HandsSeen> readHands(const Screenshot& picture, Point origin);

// The time of day, in seconds, that the three hands agree on, and by how far
// the worst of them is off its place for that time, in degrees. Nothing, if
// they agree on no time within `tolerance` degrees.
struct TimeSeen {
    int seconds = 0;
    double worstOffset = 0;
};
std::optional<TimeSeen> readTime(const HandsSeen& hands, double tolerance);

// From a to b, in degrees, the short way round: -180 to 180.
double turn(double a, double b);

}  // namespace e2e
