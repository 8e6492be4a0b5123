#pragma once

// Where a place in twips falls on the screen, worked out here on its own so
// that the tests check the platform's conversion rather than repeat it: 15
// twips to a logical pixel, then the device-pixel ratio, halves upwards.

#include <QImage>
#include <QRgb>
#include <cmath>
#include <cstdint>

class QWidget;

namespace testing_support {

inline int toPixel(double twips) { return static_cast<int>(std::floor(twips / 15.0 + 0.5)); }
inline int toDevicePixel(double twips, double dpr) { return static_cast<int>(std::floor(twips / 15.0 * dpr + 0.5)); }

// A design's colour, 0xBBGGRR, as a pixel reads.
inline QRgb rgbOf(std::uint32_t bgr) { return qRgb(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

// What the widget shows, through its paint event.
QImage grab(QWidget* w);

}  // namespace testing_support
