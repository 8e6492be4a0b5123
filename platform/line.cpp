/*
 * Draws a straight line through an item that holds only a reference back to its line, so each
 * paint reads the current ends, colour and width. The setters make their assignment inside
 * change(), and painting and pixelPlace() round the twips alike.
 */
#include "line.h"


#include "core/error.h"
#include "paint/palette.h"
#include "core/pixels.h"
#include "canvas/windowless_host.h"
#include "windowless_control_p.h"

namespace velorina {

class Line::Item final : public WindowlessControl::Item {
public:
    explicit Item(const Line& line) : line_(line) {}

private:
    void paint(detail::ItemPainter& painter) const override;
    std::optional<PixelPlace> lookingAlikeAt() const override { return line_.pixelPlace(); }

    const Line& line_;
};

// The item is made before the coordinates are set, so its constructor may bind the reference but
// not read through it.
Line::Line(Container& parent, const LineDesign& design)
    : WindowlessControl(parent, design.visible, std::make_unique<Item>(*this)),
      x1_(design.x1), y1_(design.y1), x2_(design.x2), y2_(design.y2),
      borderColor_(design.borderColor),
      borderWidth_(design.borderWidth) {
    // Zero is refused too: Qt draws a pen of width 0 one pixel wide, not as nothing.
    if (borderWidth_ < 1) throw RuntimeError::invalidCall("BorderWidth");
}

void Line::setX1(Twips v) { change([&] { x1_ = v; }); }
void Line::setY1(Twips v) { change([&] { y1_ = v; }); }
void Line::setX2(Twips v) { change([&] { x2_ = v; }); }
void Line::setY2(Twips v) { change([&] { y2_ = v; }); }

// Ends on whole pixels; a wide line has round ends, as the drawing's lines do.
void Line::Item::paint(detail::ItemPainter& painter) const {
    using detail::wholePixels;
    const Line& l = line_;
    QPen pen(toQColor(l.borderColor_));
    pen.setWidth(l.borderWidth_);
    pen.setCapStyle(l.borderWidth_ > 1 ? Qt::RoundCap : Qt::FlatCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(QPoint(wholePixels(l.x1_), wholePixels(l.y1_)), QPoint(wholePixels(l.x2_), wholePixels(l.y2_)));
}

WindowlessControl::PixelPlace Line::pixelPlace() const {
    using detail::wholePixels;
    // Two end points, not a corner and a size as an image box gives.
    return {wholePixels(x1_), wholePixels(y1_), wholePixels(x2_), wholePixels(y2_)};
}

WindowlessControl::Extent Line::extent() const {
    // The ends are unsorted twips; the width is the pen's, never converted from twips.
    return Extent{x1_, y1_, x2_, y2_, borderWidth_, true};
}

}  // namespace velorina
