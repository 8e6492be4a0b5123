#include "surface.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "paint/canvas.h"
#include "core/checked.h"
#include "core/error.h"
#include "paint/palette.h"
#include "core/pixels.h"
#include "paint/round_dot.h"

namespace velorina {

namespace {

using detail::logicalPixels;
using detail::twipsToDevice;

int penPixels(int drawWidth, double devicePixelRatio) {
    return std::max(1, detail::devicePixels(drawWidth, devicePixelRatio));
}

constexpr double kFullTurn = 2 * std::numbers::pi;

// An angle of Circle: radians within one turn either way; the sign marks a radius.
double circleAngle(std::optional<double> angle, double omitted) {
    const double v = checkedDouble(angle.value_or(omitted));
    if (std::fabs(v) > kFullTurn) throw RuntimeError::invalidCall("angolo di Circle");
    return v;
}

// A painter on the backing image in its own device pixels: a QImage that
// carries a device-pixel ratio would otherwise scale every place again.
class DevicePainter {
public:
    explicit DevicePainter(QImage& image) : image_(image), dpr_(image.devicePixelRatio()) {
        image_.setDevicePixelRatio(1);
        painter_.begin(&image_);
    }
    ~DevicePainter() { end(); }
    QPainter* operator->() { return &painter_; }
    void end() {
        if (!painter_.isActive()) return;
        painter_.end();
        image_.setDevicePixelRatio(dpr_);
    }

private:
    QImage& image_;
    qreal dpr_;
    QPainter painter_;
};

QPen makePen(QRgb rgb, int width, Qt::PenCapStyle cap) {
    QPen pen{QColor::fromRgb(rgb)};
    pen.setWidth(width);
    pen.setCapStyle(cap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

}  // namespace

Surface::Surface(detail::Canvas* canvas, std::optional<Color> backColor, std::optional<Color> fillColor)
    : canvas_(canvas), backColor_(backColor.value_or(dialogueColor())), fillColor_(fillColor.value_or(Color(0))) {
    canvas_->setBackground(toQRgb(backColor_));
}

Surface::~Surface() = default;

Twips Surface::reportedWidth() const {
    return detail::twipsOf(canvas_->contentsRect().width());
}
Twips Surface::reportedHeight() const {
    return detail::twipsOf(canvas_->contentsRect().height());
}
Twips Surface::scaleWidth() const { return reportedWidth(); }
Twips Surface::scaleHeight() const { return reportedHeight(); }

void Surface::setBackColor(Color c) {
    if (c == backColor_) return;
    backColor_ = c;
    canvas_->setBackground(toQRgb(c));
}

void Surface::setDrawWidth(int pixels) {
    if (pixels < 1 || pixels > 32767) throw RuntimeError::invalidCall("DrawWidth");
    drawWidth_ = pixels;
}

void Surface::setFillStyle(int style) {
    if (style < 0 || style > 7) throw RuntimeError::invalidCall("FillStyle");
    fillStyle_ = style;
}

void Surface::cls() { canvas_->clearDrawing(); }

void Surface::line(Twips x1, Twips y1, Twips x2, Twips y2, Color color) {
    const QRgb rgb = toQRgb(color);
    detail::Drawing& drawing = canvas_->drawing();
    // Checked before the fitting: most lines of a band end here.
    if (drawing.repeatsRowLine(x1, y1, x2, y2, rgb, drawWidth_)) return;
    canvas_->fit();
    if (drawing.drawRowLine(x1, y1, x2, y2, rgb, drawWidth_)) return;

    QImage& image = drawing.image();
    const double r = drawing.ratio();
    const int X1 = twipsToDevice(x1, r), Y1 = twipsToDevice(y1, r), X2 = twipsToDevice(x2, r),
              Y2 = twipsToDevice(y2, r);
    const int width = penPixels(drawWidth_, r);
    DevicePainter p(image);
    p->setPen(makePen(rgb, width, width == 1 ? Qt::FlatCap : Qt::RoundCap));
    p->drawLine(QPoint(X1, Y1), QPoint(X2, Y2));
    p.end();
    drawing.imageChanged(QRect(QPoint(X1, Y1), QPoint(X2, Y2)).normalized().adjusted(-width, -width, width, width));
}

void Surface::pset(Twips x, Twips y, Color color) {
    canvas_->fit();
    detail::Drawing& drawing = canvas_->drawing();
    const double ratio = drawing.ratio();
    // A point fills the logical pixel whose corner is nearest its place; a
    // wider one is a round dot of DrawWidth logical pixels, centred on that
    // pixel's middle.
    const double middle = ratio / 2;
    const QRgb rgb = toQRgb(color);
    for (const detail::DotRow& row :
         detail::roundDot(twipsToDevice(x, ratio) + middle, twipsToDevice(y, ratio) + middle, penPixels(drawWidth_, ratio)))
        drawing.fillRun(row.y, row.from, row.to, rgb);
}

void Surface::circle(Twips x, Twips y, Twips radius, Color color, std::optional<double> start,
                     std::optional<double> end, double aspect) {
    QImage& image = canvas_->image();
    const double ratio = canvas_->drawing().ratio();
    // Aspect is the vertical radius over the horizontal one; the radius given
    // is the larger of the two.
    const double r = std::fabs(static_cast<double>(radius));
    const double a = std::fabs(checkedDouble(aspect));
    const double rx = checkedDouble(logicalPixels(a > 1.0 ? r / a : r) * ratio);
    const double ry = checkedDouble(logicalPixels(a > 1.0 ? r : r * a) * ratio);
    const QPointF centre(twipsToDevice(x, ratio) + 0.5, twipsToDevice(y, ratio) + 0.5);
    const QRectF box(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry);
    const int width = penPixels(drawWidth_, ratio);

    QPainterPath path;
    bool closed = true;
    if (!start && !end) {
        path.addEllipse(box);
    } else {
        const double a0 = circleAngle(start, 0.0), a1 = circleAngle(end, kFullTurn);
        const double from = std::fabs(a0), to = std::fabs(a1);
        // The arc runs counter-clockwise from its start to its end; two equal
        // ends make a whole turn.
        double sweep = to - from;
        if (sweep <= 0) sweep += kFullTurn;
        const double fromDeg = from * 180.0 / std::numbers::pi, sweepDeg = sweep * 180.0 / std::numbers::pi;
        // A negative angle draws the radius to that end of the arc.
        if (a0 < 0)
            path.moveTo(centre);  // arcTo draws the line from here to the arc's start
        else
            path.arcMoveTo(box, fromDeg);
        path.arcTo(box, fromDeg, sweepDeg);
        if (a1 < 0) path.lineTo(centre);
        closed = a0 < 0 && a1 < 0;
        if (closed) path.closeSubpath();
    }

    DevicePainter p(image);
    p->setPen(makePen(toQRgb(color), width, Qt::RoundCap));
    p->setBrush(closed && fillStyle_ == 0 ? QBrush(QColor::fromRgb(toQRgb(fillColor_))) : Qt::NoBrush);
    p->drawPath(path);
    p.end();
    canvas_->drawing().imageChanged(box.toAlignedRect().adjusted(-width, -width, width, width));
}

void Surface::refresh() { canvas_->refresh(); }

}  // namespace velorina
