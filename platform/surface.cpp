#include "surface.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "canvas.h"
#include "core/checked.h"
#include "core/error.h"
#include "palette.h"
#include "round_dot.h"

namespace velorina {

namespace {

// Twips to the nearest device pixel; a place too far off, or not a number,
// is an overflow.
int toDevice(double twips, double scale) {
    const double v = twips * scale;
    if (!(v <= 1e9 && v >= -1e9)) throw RuntimeError::overflow();
    return static_cast<int>(std::floor(v + 0.5));
}

int penPixels(int drawWidth, double devicePixelRatio) {
    return std::max(1, static_cast<int>(std::lround(drawWidth * devicePixelRatio)));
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
    return static_cast<Twips>(canvas_->contentsRect().width() * kTwipsPerPixel);
}
Twips Surface::reportedHeight() const {
    return static_cast<Twips>(canvas_->contentsRect().height() * kTwipsPerPixel);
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

// A horizontal line one logical pixel wide is a run of whole device rows, as
// many as the pen is wide. These are the pixels that the painter would set:
// from the left end up to, not including, the right end, and the one column
// of a line of no length. Worked out at the scale of the drawing's last
// fitting.
std::optional<Surface::Span> Surface::spanOf(Twips x1, Twips y1, Twips x2, Twips y2, std::uint32_t rgb) const {
    const double s = canvas_->scale();
    const int X1 = toDevice(x1, s), Y1 = toDevice(y1, s), X2 = toDevice(x2, s), Y2 = toDevice(y2, s);
    if (Y1 != Y2 || drawWidth_ != 1) return std::nullopt;
    const int rows = penPixels(drawWidth_, canvas_->ratio());
    const int to = (X1 == X2) ? X1 + 1 : std::max(X1, X2);
    return Span{Y1, Y1 - (rows - 1) / 2, rows, std::min(X1, X2), to, rgb, canvas_->generation()};
}

// A night band draws fifteen lines to each pixel row; all but the first have
// the ends of the one before and land on the row just drawn, and cost only
// this check. The generation stands for the drawing and its scale.
bool Surface::repeatsLastSpan(Twips x1, Twips y1, Twips x2, Twips y2, std::uint32_t rgb) const {
    return y1 == y2 && x1 == lastX1_ && x2 == lastX2_ && rgb == lastSpan_.rgb && drawWidth_ == lastDrawWidth_ &&
           canvas_->generation() == lastSpan_.generation && toDevice(y1, canvas_->scale()) == lastSpan_.row;
}

void Surface::line(Twips x1, Twips y1, Twips x2, Twips y2, Color color) {
    const QRgb rgb = toQRgb(color);
    if (lastSpan_.row >= 0 && repeatsLastSpan(x1, y1, x2, y2, rgb)) return;
    canvas_->fit();
    if (const std::optional<Span> span = spanOf(x1, y1, x2, y2, rgb)) {
        lastSpan_ = *span;
        lastX1_ = x1, lastX2_ = x2, lastDrawWidth_ = drawWidth_;
        for (int y = span->top; y < span->top + span->rows; ++y) canvas_->fillRun(y, span->from, span->to, rgb);
        return;
    }

    lastSpan_ = Span{};
    QImage& image = canvas_->image();
    const double s = canvas_->scale();
    const int X1 = toDevice(x1, s), Y1 = toDevice(y1, s), X2 = toDevice(x2, s), Y2 = toDevice(y2, s);
    const int width = penPixels(drawWidth_, canvas_->ratio());
    DevicePainter p(image);
    p->setPen(makePen(rgb, width, width == 1 ? Qt::FlatCap : Qt::RoundCap));
    p->drawLine(QPoint(X1, Y1), QPoint(X2, Y2));
    p.end();
    canvas_->imageChanged(QRect(QPoint(X1, Y1), QPoint(X2, Y2)).normalized().adjusted(-width, -width, width, width));
}

void Surface::pset(Twips x, Twips y, Color color) {
    canvas_->fit();
    const double s = canvas_->scale(), dpr = canvas_->ratio();
    lastSpan_ = Span{};
    // A point fills the logical pixel whose corner is nearest its place; a
    // wider one is a round dot of DrawWidth logical pixels, centred on that
    // pixel's middle.
    const double middle = dpr / 2;
    const QRgb rgb = toQRgb(color);
    for (const detail::DotRow& row :
         detail::roundDot(toDevice(x, s) + middle, toDevice(y, s) + middle, penPixels(drawWidth_, dpr)))
        canvas_->fillRun(row.y, row.from, row.to, rgb);
}

void Surface::circle(Twips x, Twips y, Twips radius, Color color, std::optional<double> start,
                     std::optional<double> end, double aspect) {
    QImage& image = canvas_->image();
    const double s = canvas_->scale();
    // Aspect is the vertical radius over the horizontal one; the radius given
    // is the larger of the two.
    const double r = std::fabs(static_cast<double>(radius));
    const double a = std::fabs(checkedDouble(aspect));
    const double rx = checkedDouble((a > 1.0 ? r / a : r) * s);
    const double ry = checkedDouble((a > 1.0 ? r : r * a) * s);
    const QPointF centre(toDevice(x, s) + 0.5, toDevice(y, s) + 0.5);
    const QRectF box(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry);
    const int width = penPixels(drawWidth_, canvas_->ratio());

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

    lastSpan_ = Span{};
    DevicePainter p(image);
    p->setPen(makePen(toQRgb(color), width, Qt::RoundCap));
    p->setBrush(closed && fillStyle_ == 0 ? QBrush(QColor::fromRgb(toQRgb(fillColor_))) : Qt::NoBrush);
    p->drawPath(path);
    p.end();
    canvas_->imageChanged(box.toAlignedRect().adjusted(-width, -width, width, width));
}

void Surface::refresh() { canvas_->refresh(); }

}  // namespace velorina
