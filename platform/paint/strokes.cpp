// The lines, points and circles of a drawing, in its device pixels.

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "core/checked.h"
#include "core/error.h"
#include "core/pixels.h"
#include "core/turns.h"
#include "surface_pixels.h"
#include "round_dot.h"

namespace velorina::detail {

namespace {

int penPixels(int drawWidth, double devicePixelRatio) { return std::max(1, devicePixels(drawWidth, devicePixelRatio)); }

// An angle of Circle: radians within one turn either way; the sign marks a radius.
double circleAngle(std::optional<double> angle, double omitted) {
    const double v = checkedDouble(angle.value_or(omitted));
    if (std::fabs(v) > kTrueTurn) throw RuntimeError::invalidCall("angolo di Circle");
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

void SurfacePixels::line(Twips x1, Twips y1, Twips x2, Twips y2, QRgb rgb, int drawWidth) {
    // Checked before the fitting: most lines of a band end here.
    if (repeatsRowLine(x1, y1, x2, y2, rgb, drawWidth)) return;
    view_.fitPixels();
    if (drawRowLine(x1, y1, x2, y2, rgb, drawWidth)) return;

    QImage& image = this->image();
    const double r = ratio_;
    const int X1 = twipsToDevice(x1, r), Y1 = twipsToDevice(y1, r), X2 = twipsToDevice(x2, r),
              Y2 = twipsToDevice(y2, r);
    const int width = penPixels(drawWidth, r);
    DevicePainter p(image);
    p->setPen(makePen(rgb, width, width == 1 ? Qt::FlatCap : Qt::RoundCap));
    p->drawLine(QPoint(X1, Y1), QPoint(X2, Y2));
    p.end();
    imageChanged(QRect(QPoint(X1, Y1), QPoint(X2, Y2)).normalized().adjusted(-width, -width, width, width));
}

// A point fills the logical pixel whose corner is nearest its place; a wider
// one is a round dot of DrawWidth logical pixels, centred on that pixel's
// middle.
void SurfacePixels::point(Twips x, Twips y, QRgb rgb, int drawWidth) {
    view_.fitPixels();
    const double middle = ratio_ / 2;
    for (const DotRow& row :
         roundDot(twipsToDevice(x, ratio_) + middle, twipsToDevice(y, ratio_) + middle, penPixels(drawWidth, ratio_)))
        fillRun(row.y, row.from, row.to, rgb);
}

void SurfacePixels::circle(Twips x, Twips y, Twips radius, const CircleArc& arc, QRgb rgb, int drawWidth,
                     std::optional<QRgb> fill) {
    view_.fitPixels();
    QImage& image = this->image();
    const double ratio = ratio_;
    // Aspect is the vertical radius over the horizontal one; the radius given
    // is the larger of the two.
    const double r = std::fabs(static_cast<double>(radius));
    const double a = std::fabs(checkedDouble(arc.aspect));
    const double rx = checkedDouble(logicalPixels(a > 1.0 ? r / a : r) * ratio);
    const double ry = checkedDouble(logicalPixels(a > 1.0 ? r : r * a) * ratio);
    const QPointF centre(twipsToDevice(x, ratio) + 0.5, twipsToDevice(y, ratio) + 0.5);
    const QRectF box(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry);
    const int width = penPixels(drawWidth, ratio);

    QPainterPath path;
    bool closed = true;
    if (!arc.start && !arc.end) {
        path.addEllipse(box);
    } else {
        const double a0 = circleAngle(arc.start, 0.0), a1 = circleAngle(arc.end, kTrueTurn);
        const double from = std::fabs(a0), to = std::fabs(a1);
        // The arc runs counter-clockwise from its start to its end; two equal
        // ends make a whole turn.
        double sweep = to - from;
        if (sweep <= 0) sweep += kTrueTurn;
        const double fromDeg = from * 360.0 / kTrueTurn, sweepDeg = sweep * 360.0 / kTrueTurn;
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
    p->setPen(makePen(rgb, width, Qt::RoundCap));
    p->setBrush(closed && fill ? QBrush(QColor::fromRgb(*fill)) : Qt::NoBrush);
    p->drawPath(path);
    p.end();
    imageChanged(box.toAlignedRect().adjusted(-width, -width, width, width));
}

}  // namespace velorina::detail
