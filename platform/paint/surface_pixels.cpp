#include "surface_pixels.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "core/checked.h"
#include "core/error.h"
#include "core/pixels.h"
#include "core/turns.h"
#include "round_dot.h"

namespace velorina::detail {

namespace {

// The first pixel from `from` on, and the last one before `to`, that is not
// already that colour; none when every one is. Compared eight at a time, so
// that a row already right costs a read and no write.
std::optional<std::pair<int, int>> changedPixels(const QRgb* row, int from, int to, QRgb rgb) {
    int first = from;
    for (; first + 8 <= to; first += 8) {
        QRgb diff = 0;
        for (int k = 0; k < 8; ++k) diff |= row[first + k] ^ rgb;
        if (diff) break;
    }
    while (first < to && row[first] == rgb) ++first;
    if (first == to) return std::nullopt;
    int end = to;
    for (; end - 8 > first; end -= 8) {
        QRgb diff = 0;
        for (int k = 1; k <= 8; ++k) diff |= row[end - k] ^ rgb;
        if (diff) break;
    }
    while (row[end - 1] == rgb) --end;
    return std::pair(first, end - 1);
}

// The last twips, in single precision, that come to the same device row as y
// at the ratio (within the places that twipsToDevice() takes). Where the row
// ends gives it to within a float or two; the floats about that are tried.
Twips lastTwipsOnRow(Twips y, int row, double ratio) {
    constexpr Twips kHighestTwips = std::numeric_limits<Twips>::infinity();
    const auto onRow = [&](Twips t) {
        return std::fabs(logicalPixels(t)) <= kFarthestPixel && twipsToDevice(t, ratio) == row;
    };
    Twips last = std::max(y, static_cast<Twips>((row + 0.5) * kTwipsPerPixel / ratio));
    while (!onRow(last)) last = std::nextafter(last, y);
    for (Twips next = std::nextafter(last, kHighestTwips); onRow(next); next = std::nextafter(next, kHighestTwips))
        last = next;
    return last;
}

int penRows(double ratio) { return std::max(1, devicePixels(1, ratio)); }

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

QSize SurfacePixels::logicalSize() const {
    return QSize(static_cast<int>(size_.width() / ratio_), static_cast<int>(size_.height() / ratio_));
}

bool SurfacePixels::fit(QSize logical, double ratio) {
    const QSize needed(static_cast<int>(std::ceil(logical.width() * ratio)),
                       static_cast<int>(std::ceil(logical.height() * ratio)));
    const bool sameRatio = made() && ratio_ == ratio;
    if (sameRatio && size_.width() >= needed.width() && size_.height() >= needed.height()) return false;
    QSize size = needed.expandedTo(QSize(1, 1));
    if (sameRatio) {
        size = size.expandedTo(size_);
        completeClearing();
    } else {
        // A new ratio loses the drawing; it starts again as runs.
        startAgain();
        image_ = QImage();
        rows_.clear();
    }
    if (!image_.isNull()) {
        QImage grown(size, QImage::Format_RGB32);
        grown.fill(background_);
        grown.setDevicePixelRatio(ratio);
        QPainter p(&grown);
        p.drawImage(QPoint(0, 0), image_);
        p.end();
        image_ = std::move(grown);
    } else {
        rows_.resize(static_cast<std::size_t>(size.height()));
    }
    size_ = size;
    ratio_ = ratio;
    if (!sameRatio) drawAgain();
    return !sameRatio;
}

void SurfacePixels::record(const Drawn& drawn) {
    band_.reset();
    // A filled whole circle covers every circle drawn before it round the
    // same centre, no larger and with no wider pen: the disc drawn anew over
    // the last one keeps the list from growing with each drawing.
    if (drawn.kind == Drawn::Kind::Circle && drawn.fill && !drawn.arc.start && !drawn.arc.end &&
        drawn.arc.aspect == 1.0)
        std::erase_if(drawnSinceCleared_, [&](const Drawn& d) {
            return d.kind == Drawn::Kind::Circle && d.x1 == drawn.x1 && d.y1 == drawn.y1 &&
                   std::fabs(static_cast<double>(d.x2)) <= std::fabs(static_cast<double>(drawn.x2)) &&
                   d.drawWidth <= drawn.drawWidth;
        });
    drawnSinceCleared_.push_back(drawn);
    if (drawn.kind == Drawn::Kind::Line && drawn.y1 == drawn.y2)
        band_ = OpenBand{drawn.x1, drawn.x2, drawn.y1 + 1, drawn.rgb, drawn.drawWidth, false};
}

void SurfacePixels::recordLine(Twips x1, Twips y1, Twips x2, Twips y2, QRgb rgb, int drawWidth) {
    if (band_ && y1 == band_->nextY && y2 == y1 && x1 == band_->x1 && x2 == band_->x2 && rgb == band_->rgb &&
        drawWidth == band_->drawWidth)
        extendBand(y1);
    else
        record(Drawn{Drawn::Kind::Line, x1, y1, x2, y2, rgb, drawWidth, {}, {}});
}

// Everything drawn since the last clearing, in its order, at the ratio now.
void SurfacePixels::drawAgain() {
    if (drawnSinceCleared_.empty()) return;
    // The row line it leaves is not the band's.
    if (band_) band_->lastIsRowLine = false;
    drawingAgain_ = true;
    for (const Drawn& d : drawnSinceCleared_) {
        switch (d.kind) {
            case Drawn::Kind::Line: {
                line(d.x1, d.y1, d.x2, d.y2, d.rgb, d.drawWidth);
                // Each line one twip lower than the one before, as the band was drawn.
                Twips y = d.y1;
                for (int copy = 0; copy < d.lowerCopies; ++copy) {
                    ++y;
                    line(d.x1, y, d.x2, y, d.rgb, d.drawWidth);
                }
                break;
            }
            case Drawn::Kind::Point:
                point(d.x1, d.y1, d.rgb, d.drawWidth);
                break;
            case Drawn::Kind::Circle:
                circle(d.x1, d.y1, d.x2, d.arc, d.rgb, d.drawWidth, d.fill);
                break;
        }
    }
    drawingAgain_ = false;
}

// Nothing drawn stays, and nothing is owed.
void SurfacePixels::startAgain() {
    owed_ = drawn_ = QRect();
    owedRowDone_.clear();
    lastRowLine_.reset();
}

void SurfacePixels::setBackground(QRgb rgb) {
    background_ = rgb;
    drawnSinceCleared_.clear();
    band_.reset();
    startAgain();
    if (!image_.isNull()) image_.fill(background_);
    for (RowRuns& row : rows_) row.clear();
}

void SurfacePixels::clear() {
    drawnSinceCleared_.clear();
    band_.reset();
    completeClearing();
    owed_ = drawn_ & deviceRect();
    owedRowDone_.assign(static_cast<std::size_t>(std::max(0, owed_.height())), 0);
    drawn_ = QRect();
    lastRowLine_.reset();
    if (!owed_.isEmpty()) view_.clearingOwed();
}

void SurfacePixels::completeClearing() {
    if (owed_.isEmpty()) return;
    for (int y = owed_.top(); y <= owed_.bottom(); ++y)
        if (!owedRowDone_[static_cast<std::size_t>(y - owed_.top())])
            setPixels(y, owed_.left(), owed_.right() + 1, background_);
    owed_ = QRect();
    owedRowDone_.clear();
}

bool SurfacePixels::repeatsRowLine(Twips x1, Twips y1, Twips x2, Twips y2, QRgb rgb, int penWidth) const {
    return lastRowLine_ && y1 == y2 && x1 == lastRowLine_->x1 && x2 == lastRowLine_->x2 && rgb == lastRowLine_->rgb &&
           penWidth == 1 && y1 <= lastRowLine_->lastOnRow &&
           (y1 >= lastRowLine_->y || twipsToDevice(y1, ratio_) == lastRowLine_->row);
}

// These are the pixels that the painter would set: from the left end up to,
// not including, the right end, and the one column of a line of no length.
bool SurfacePixels::drawRowLine(Twips x1, Twips y1, Twips x2, Twips y2, QRgb rgb, int penWidth) {
    const int X1 = twipsToDevice(x1, ratio_), Y1 = twipsToDevice(y1, ratio_), X2 = twipsToDevice(x2, ratio_),
              Y2 = twipsToDevice(y2, ratio_);
    if (Y1 != Y2 || penWidth != 1) return false;
    const int rows = penRows(ratio_), top = Y1 - (rows - 1) / 2;
    const int from = std::min(X1, X2), to = (X1 == X2) ? X1 + 1 : std::max(X1, X2);
    for (int y = top; y < top + rows; ++y) setRun(y, from, to, rgb);
    lastRowLine_ = RowLine{x1, x2, y1, lastTwipsOnRow(y1, Y1, ratio_), Y1, rgb};
    return true;
}

void SurfacePixels::fillRun(int y, int from, int to, QRgb rgb) {
    lastRowLine_.reset();
    setRun(y, from, to, rgb);
}

void SurfacePixels::setRun(int y, int from, int to, QRgb rgb) {
    if (y < 0 || y >= size_.height()) return;
    from = std::max(from, 0);
    to = std::min(to, size_.width());
    if (from >= to) return;
    if (y >= owed_.top() && y <= owed_.bottom()) {
        char& done = owedRowDone_[static_cast<std::size_t>(y - owed_.top())];
        if (!done) {
            done = 1;
            const int left = owed_.left(), end = owed_.right() + 1;
            if (left < from) setPixels(y, left, std::min(from, end), background_);
            if (to < end) setPixels(y, std::max(to, left), end, background_);
        }
    }
    setPixels(y, from, to, rgb);
    drawn_ |= QRect(from, y, to - from, 1);
}

// Only the pixels that change are written and repainted: pressing the same
// day again, or a day with a band of nearly the same width, repaints little
// or nothing.
void SurfacePixels::setPixels(int y, int from, int to, QRgb rgb) {
    std::optional<std::pair<int, int>> changed;
    if (image_.isNull()) {
        RowRuns& row = rows_[static_cast<std::size_t>(y)];
        changed = row.changed(from, to, rgb, background_);
        if (changed) row.set(changed->first, changed->second + 1, rgb, background_);
    } else {
        auto* row = reinterpret_cast<QRgb*>(image_.scanLine(y));
        changed = changedPixels(row, from, to, rgb);
        if (changed) std::fill(row + changed->first, row + changed->second + 1, rgb);
    }
    if (!changed) return;
    const auto [first, last] = *changed;
    view_.pixelsChanged(QRect(first, y, last - first + 1, 1));
}

QImage& SurfacePixels::image() {
    completeClearing();
    makeImage();
    return image_;
}

void SurfacePixels::makeImage() {
    if (!image_.isNull()) return;
    QImage image(size_, QImage::Format_RGB32);
    image.fill(background_);
    for (int y = 0; y < static_cast<int>(rows_.size()); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (const RowRuns::Run& run : rows_[static_cast<std::size_t>(y)].runs())
            std::fill(row + run.from, row + run.to, run.rgb);
    }
    image.setDevicePixelRatio(ratio_);
    image_ = std::move(image);
    rows_ = {};
}

void SurfacePixels::imageChanged(const QRect& deviceRect) {
    drawn_ |= deviceRect & this->deviceRect();
    lastRowLine_.reset();
    view_.pixelsChanged(deviceRect);
}

void SurfacePixels::paint(QPainter& painter, const QRegion& region, QPoint origin) const {
    if (!made()) return;
    if (image_.isNull()) return paintRuns(painter, region, origin);
    // One small copy for each piece of the region, not one of the box that
    // holds them all.
    for (const QRect& r : region) {
        painter.setClipRect(r);
        painter.drawImage(origin, image_);
    }
}

// Rows alike one after another, as the rows of a band are, are filled together.
void SurfacePixels::paintRuns(QPainter& p, const QRegion& region, QPoint corner) const {
    const QPointF origin = corner;
    const double dpr = ratio_;
    const int rows = static_cast<int>(rows_.size());
    for (const QRect& r : region) {
        const QRectF device = QRectF(r).translated(-origin);
        const int top = std::max(0, static_cast<int>(std::floor(device.top() * dpr)));
        const int bottom = std::min(rows, static_cast<int>(std::ceil((device.bottom() + 1) * dpr)));
        const int left = std::max(0, static_cast<int>(std::floor(device.left() * dpr)));
        const int right = std::min(size_.width(), static_cast<int>(std::ceil((device.right() + 1) * dpr)));
        for (int y = top; y < bottom;) {
            const RowRuns& row = rows_[static_cast<std::size_t>(y)];
            int end = y + 1;
            while (end < bottom && rows_[static_cast<std::size_t>(end)] == row) ++end;
            row.forEachStretch(left, right, background_, [&](int from, int to, std::uint32_t rgb) {
                p.fillRect(QRectF(origin.x() + from / dpr, origin.y() + y / dpr, (to - from) / dpr, (end - y) / dpr),
                           QColor::fromRgb(rgb));
            });
            y = end;
        }
    }
}

// The lines, points and circles that a surface draws.

void SurfacePixels::drawLine(Twips x1, Twips y1, Twips x2, Twips y2, QRgb rgb, int drawWidth) {
    // Checked before the fitting, as a band's next line is.
    if (repeatsRowLine(x1, y1, x2, y2, rgb, drawWidth)) {
        if (drawingAgain_) return;
        if (band_ && band_->lastIsRowLine && y1 == band_->nextY)
            extendBand(y1);
        else
            recordLine(x1, y1, x2, y2, rgb, drawWidth);
        return;
    }
    // What is recorded is only what was drawn: a place beyond any screen
    // throws before it is, and is not thrown again at the next ratio.
    view_.fitPixels();
    if (drawRowLine(x1, y1, x2, y2, rgb, drawWidth)) {
        if (drawingAgain_) return;
        recordLine(x1, y1, x2, y2, rgb, drawWidth);
        if (band_) band_->lastIsRowLine = true;
        return;
    }

    const double r = ratio_;
    const int X1 = twipsToDevice(x1, r), Y1 = twipsToDevice(y1, r), X2 = twipsToDevice(x2, r),
              Y2 = twipsToDevice(y2, r);
    const int width = penPixels(drawWidth, r);
    if (!drawingAgain_) recordLine(x1, y1, x2, y2, rgb, drawWidth);
    QImage& image = this->image();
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
    const auto dot =
        roundDot(twipsToDevice(x, ratio_) + middle, twipsToDevice(y, ratio_) + middle, penPixels(drawWidth, ratio_));
    if (!drawingAgain_) record(Drawn{Drawn::Kind::Point, x, y, 0, 0, rgb, drawWidth, {}, {}});
    for (const DotRow& row : dot) fillRun(row.y, row.from, row.to, rgb);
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

    if (!drawingAgain_) record(Drawn{Drawn::Kind::Circle, x, y, radius, 0, rgb, drawWidth, arc, fill});
    DevicePainter p(image);
    p->setPen(makePen(rgb, width, Qt::RoundCap));
    p->setBrush(closed && fill ? QBrush(QColor::fromRgb(*fill)) : Qt::NoBrush);
    p->drawPath(path);
    p.end();
    imageChanged(box.toAlignedRect().adjusted(-width, -width, width, width));
}

}  // namespace velorina::detail
