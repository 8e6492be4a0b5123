#pragma once

// Where a picture holds ink: the pixels that are not its white background.

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <optional>

namespace testing_support {

// The columns and rows that hold ink, inclusive.
struct Ink {
    int left = 0, right = 0, top = 0, bottom = 0;
    int width() const { return right - left + 1; }
};

// What counts as ink: anything but the white background, or only the dark
// pixels, without the lighter smoothed edges of a text drawn on a light face.
enum class InkShade { AnyButWhite, Dark };

// The ink within `area`, if any.
std::optional<Ink> inkIn(const QImage& image, const QRect& area, InkShade shade = InkShade::AnyButWhite);

// The ink of the text drawn freely in the font at the scale, with nothing to
// cut it: what a caption shows when it is drawn whole.
std::optional<Ink> freeInk(const QString& text, const QFont& font, double dpr,
                           InkShade shade = InkShade::AnyButWhite);

}  // namespace testing_support
