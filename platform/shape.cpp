/*
 * Draws a bordered circle centred in a box given in twips. The nested Item goes to the base class
 * and reads the shape's fields through a reference when it paints. Painting and lookingAlikeAt()
 * both take the box from pixelPlace(), so they agree on its pixels, while extent() gives it in
 * twips.
 */
#include "shape.h"

#include <algorithm>

#include "core/error.h"
#include "paint/palette.h"
#include "core/pixels.h"
#include "canvas/windowless_host.h"
#include "windowless_control_p.h"

namespace velorina {

class Shape::Item final : public WindowlessControl::Item {
public:
    explicit Item(const Shape& shape) : shape_(shape) {}

private:
    void paint(detail::ItemPainter& painter) const override;
    std::optional<PixelPlace> lookingAlikeAt() const override { return shape_.pixelPlace(); }

    const Shape& shape_;
};

// The Item is made before the fields below are set, so its constructor may keep the reference but
// must not read the shape.
Shape::Shape(Container& parent, const ShapeDesign& design)
    : WindowlessControl(parent, design.visible, std::make_unique<Item>(*this)),
      left_(design.left), top_(design.top), width_(design.width), height_(design.height),
      borderColor_(design.borderColor),
      borderWidth_(design.borderWidth),
      fillStyle_(design.fillStyle),
      fillColor_(design.fillColor) {
    if (borderWidth_ < 1) throw RuntimeError::invalidCall("BorderWidth");
    if (fillStyle_ < 0 || fillStyle_ > 7) throw RuntimeError::invalidCall("FillStyle");
}

void Shape::setLeft(Twips v) { change([&] { left_ = v; }); }
void Shape::setTop(Twips v) { change([&] { top_ = v; }); }

void Shape::Item::paint(detail::ItemPainter& painter) const {
    const Shape& s = shape_;
    const auto [left, top, right, bottom] = s.pixelPlace();
    const double x0 = left, y0 = top, w = right - left, h = bottom - top;
    const double d = std::min(w, h);
    // The pen runs along the middle of the border, so the border ends at the box.
    const double inset = s.borderWidth_ / 2.0;
    // In a box of 40 by 30 pixels with a border of 2, d is 30 and the inset 1: the circle starts 6
    // pixels in and 1 down and is 28 across, and the pen's outer half brings it to 30.
    const QRectF circle(x0 + (w - d) / 2 + inset, y0 + (h - d) / 2 + inset, d - s.borderWidth_, d - s.borderWidth_);
    QPen pen(toQColor(s.borderColor_));
    pen.setWidth(s.borderWidth_);
    painter.setPen(pen);
    painter.setBrush(s.fillStyle_ == 0 ? QBrush(toQColor(s.fillColor_)) : QBrush(Qt::NoBrush));
    painter.drawEllipse(circle);
}

WindowlessControl::PixelPlace Shape::pixelPlace() const {
    // The far edges are summed in single precision, as the place is kept.
    using detail::wholePixels;
    return {wholePixels(left_), wholePixels(top_), wholePixels(left_ + width_), wholePixels(top_ + height_)};
}

WindowlessControl::Extent Shape::extent() const {
    // Widened before adding, so these sums escape the single-precision rounding of pixelPlace().
    return Extent{left_, top_, static_cast<double>(left_) + width_, static_cast<double>(top_) + height_, 1};
}

}  // namespace velorina
