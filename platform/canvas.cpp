#include "canvas.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

#include "twips.h"

namespace velorina::detail {

Canvas::Canvas(QWidget* parent) : QFrame(parent) {
    setAttribute(Qt::WA_StaticContents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoMousePropagation);
    setMouseTracking(true);
    fitImage();
}

double Canvas::scale() const { return devicePixelRatioF() / kTwipsPerPixel; }

void Canvas::setBackground(QRgb rgb) {
    // The canvas paints its own background, so its palette stays the
    // application's: a palette of its own would be inherited by the buttons on
    // it, and the style caches their pictures for each new palette, which over
    // many switches keeps growing.
    background_ = rgb;
    clearDrawing();
}

void Canvas::clearDrawing() {
    image_.fill(background_);
    update();
}

void Canvas::imageChanged(const QRect& deviceRect) {
    const double dpr = image_.devicePixelRatio();
    const QRect logical(static_cast<int>(std::floor(deviceRect.left() / dpr)),
                        static_cast<int>(std::floor(deviceRect.top() / dpr)),
                        static_cast<int>(std::ceil(deviceRect.width() / dpr)) + 1,
                        static_cast<int>(std::ceil(deviceRect.height() / dpr)) + 1);
    update(logical.translated(contentsRect().topLeft()));
}

void Canvas::updateTwips(double left, double top, double right, double bottom, int marginPx) {
    const QRect inner = contentsRect();
    const int x0 = static_cast<int>(std::floor(left / kTwipsPerPixel)) - marginPx - 1;
    const int y0 = static_cast<int>(std::floor(top / kTwipsPerPixel)) - marginPx - 1;
    const int x1 = static_cast<int>(std::ceil(right / kTwipsPerPixel)) + marginPx + 1;
    const int y1 = static_cast<int>(std::ceil(bottom / kTwipsPerPixel)) + marginPx + 1;
    update(QRect(QPoint(x0, y0), QPoint(x1, y1)).translated(inner.topLeft()) & inner);
}

void Canvas::addWindowless(WindowlessItem* item) {
    windowless_.push_back(item);
    update();
}

void Canvas::removeWindowless(WindowlessItem* item) {
    std::erase(windowless_, item);
    update();
}

// The drawing keeps its size when the window shrinks and grows with it, so a
// restore and a new maximise lose nothing that was drawn.
void Canvas::fitImage() {
    const double dpr = devicePixelRatioF();
    const QSize inner = contentsRect().size();
    const QSize needed(static_cast<int>(std::ceil(inner.width() * dpr)),
                       static_cast<int>(std::ceil(inner.height() * dpr)));
    if (!image_.isNull() && image_.devicePixelRatio() == dpr && image_.width() >= needed.width() &&
        image_.height() >= needed.height())
        return;
    QSize size = needed.expandedTo(QSize(1, 1));
    if (!image_.isNull() && image_.devicePixelRatio() == dpr) size = size.expandedTo(image_.size());
    QImage grown(size, QImage::Format_RGB32);
    grown.fill(background_);
    grown.setDevicePixelRatio(dpr);
    if (!image_.isNull() && image_.devicePixelRatio() == dpr) {
        QPainter p(&grown);
        p.drawImage(QPoint(0, 0), image_);
    }
    grown.setDevicePixelRatio(dpr);
    image_ = std::move(grown);
}

void Canvas::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRect inner = contentsRect();
    p.fillRect(event->rect(), QColor::fromRgb(background_));
    p.save();
    p.setClipRect(inner & event->rect());
    p.drawImage(inner.topLeft(), image_);
    if (!windowless_.empty()) {
        p.translate(inner.topLeft());
        for (const WindowlessItem* item : windowless_)
            if (item->visibleItem()) item->paint(p, 1.0 / kTwipsPerPixel);
    }
    p.restore();
    p.end();
    QFrame::paintEvent(event);  // the border, if any
}

void Canvas::resizeEvent(QResizeEvent* event) {
    fitImage();
    QFrame::resizeEvent(event);
}

void Canvas::mouseMoveEvent(QMouseEvent* event) {
    if (owner_) owner_->canvasMouseMove(event);
    event->accept();
}

void Canvas::mousePressEvent(QMouseEvent* event) {
    if (owner_) owner_->canvasMouseDown(event);
    event->accept();
}

void Canvas::mouseReleaseEvent(QMouseEvent* event) {
    if (owner_) owner_->canvasMouseUp(event);
    event->accept();
}

void Canvas::closeEvent(QCloseEvent* event) {
    event->accept();
    if (owner_) owner_->canvasUserClose();
}

}  // namespace velorina::detail
