#include "shape.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/error.h"
#include "palette.h"

namespace velorina {

Shape::Shape(Container& parent, const ShapeDesign& design)
    : WindowlessControl(parent, design.visible),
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

void Shape::paint(QPainter& painter, double pixelsPerTwip) const {
    const auto px = [pixelsPerTwip](double t) { return std::floor(t * pixelsPerTwip + 0.5); };
    const double x0 = px(left_), y0 = px(top_), w = px(left_ + width_) - x0, h = px(top_ + height_) - y0;
    const double d = std::min(w, h);
    // The pen runs along the middle of the border, so the border ends at the box.
    const double inset = borderWidth_ / 2.0;
    const QRectF circle(x0 + (w - d) / 2 + inset, y0 + (h - d) / 2 + inset, d - borderWidth_, d - borderWidth_);
    QPen pen(toQColor(borderColor_));
    pen.setWidth(borderWidth_);
    painter.setPen(pen);
    painter.setBrush(fillStyle_ == 0 ? QBrush(toQColor(fillColor_)) : QBrush(Qt::NoBrush));
    painter.drawEllipse(circle);
}

WindowlessControl::PixelPlace Shape::pixelPlace() const {
    // Summed in single precision, as paint() sums them.
    return {toPixel(left_), toPixel(top_), toPixel(left_ + width_), toPixel(top_ + height_)};
}

WindowlessControl::Extent Shape::extent() const {
    return Extent{left_, top_, static_cast<double>(left_) + width_, static_cast<double>(top_) + height_, 1};
}

}  // namespace velorina
