#include "kept_picture.h"

#include <algorithm>
#include <cmath>

#include "windowless_host.h"

namespace velorina::detail {

namespace {

// Qt's painter hands a copy through a clip of more than about a hundred rows
// out to its thread pool; copied in strips, the picture wakes no thread.
constexpr int kStripRows = 64;

bool sameTransform(const QTransform& a, const QTransform& b) {
    return a.m11() == b.m11() && a.m12() == b.m12() && a.m21() == b.m21() && a.m22() == b.m22() &&
           a.dx() == b.dx() && a.dy() == b.dy();
}

}  // namespace

void KeptPicture::paint(ItemPainter& painter, const Place& place, const QRect& bounds, const Draw& draw) {
    const QTransform device = painter.deviceTransform();
    // Only a scale and a shift keep a drawing's pixels when it moves by whole pixels.
    if (device.type() > QTransform::TxScale) return draw(painter);
    const double wholeX = std::floor(device.dx()), wholeY = std::floor(device.dy());
    const QTransform fraction(device.m11(), 0, 0, device.m22(), device.dx() - wholeX, device.dy() - wholeY);
    if (place_ != place || !sameTransform(fraction, fraction_)) {
        const bool firstAtThisPlace = place_ != place;
        place_ = place;
        fraction_ = fraction;
        picture_ = QImage();
        if (firstAtThisPlace) return draw(painter);
    }
    if (picture_.isNull()) {
        const QRect area = fraction.mapRect(QRectF(bounds)).toAlignedRect().adjusted(-1, -1, 1, 1);
        picture_ = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
        picture_.fill(Qt::transparent);
        corner_ = area.topLeft();
        ItemPainter into(&picture_);
        into.setTransform(fraction * QTransform::fromTranslate(-corner_.x(), -corner_.y()));
        draw(into);
    }
    // The copy is made in device pixels. Where they are the painter's own, the
    // picture's corner is already where it goes; else the painter's transform
    // is undone for it.
    const bool devicePixels = fraction.type() == QTransform::TxNone;
    const QPoint at = devicePixels ? corner_ : QPoint(static_cast<int>(wholeX), static_cast<int>(wholeY)) + corner_;
    if (!devicePixels) {
        painter.save();
        painter.resetTransform();
        painter.setWorldTransform(painter.deviceTransform().inverted());
    }
    for (int y = 0; y < picture_.height(); y += kStripRows)
        painter.drawImage(at + QPoint(0, y), picture_, QRect(0, y, picture_.width(), std::min(kStripRows, picture_.height() - y)));
    if (!devicePixels) painter.restore();
}

}  // namespace velorina::detail
