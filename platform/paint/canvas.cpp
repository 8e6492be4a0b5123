#include "canvas.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <cmath>

namespace velorina::detail {

namespace {

QEvent::Type beforePaintEvent() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

}  // namespace

void paintPending() {
    QCoreApplication::sendPostedEvents(nullptr, beforePaintEvent());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

Canvas::Canvas(QWidget* parent) : QFrame(parent) {
    setAttribute(Qt::WA_StaticContents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoMousePropagation);
    setMouseTracking(true);
    reach_ = contentsRect().size();
}

// The drawing is as large as the widget has ever been: it keeps its size
// when the window shrinks and grows with it.
bool Canvas::fit() { return drawing_.fit(contentsRect().size().expandedTo(reach_), devicePixelRatioF()); }

QImage& Canvas::image() {
    fit();
    return drawing_.image();
}

// The canvas paints its own background, so its palette stays the
// application's: a palette of its own would be inherited by the buttons on it,
// and the style caches their pictures for each new palette, which over many
// switches keeps growing.
void Canvas::setBackground(QRgb rgb) {
    drawing_.setBackground(rgb);
    update();
}

// What is left to do once a handler is done, ahead of the repaint that Qt
// posts at a lower priority: the moves to settle, and the rows of a clearing
// that no run drew on.
void Canvas::postBeforePaint() {
    if (beforePaintPosted_) return;
    beforePaintPosted_ = true;
    QCoreApplication::postEvent(this, new QEvent(beforePaintEvent()), Qt::HighEventPriority);
}

bool Canvas::event(QEvent* event) {
    if (event->type() != beforePaintEvent()) return QFrame::event(event);
    beforePaintPosted_ = false;
    host_.settleMoves();
    drawing_.completeClearing();
    return true;
}

void Canvas::itemMoving(WindowlessItem* item) {
    host_.itemMoving(item);
    postBeforePaint();
}

void Canvas::refresh() {
    host_.settleMoves();
    repaint();
}

// Qt gathers what is to be repainted in one region until the next paint.
void Canvas::drawingChanged(const QRect& deviceRect) { update(toWidget(deviceRect)); }

// The widget's logical pixels that show a rectangle of device pixels.
QRect Canvas::toWidget(const QRect& deviceRect) const {
    const double dpr = drawing_.ratio();
    const QRect logical(static_cast<int>(std::floor(deviceRect.left() / dpr)),
                        static_cast<int>(std::floor(deviceRect.top() / dpr)),
                        static_cast<int>(std::ceil(deviceRect.width() / dpr)) + 1,
                        static_cast<int>(std::ceil(deviceRect.height() / dpr)) + 1);
    return logical.translated(contentsRect().topLeft());
}

void Canvas::updateInner(const QRect& logical) {
    const QRect inner = contentsRect();
    update(logical.translated(inner.topLeft()) & inner);
}

void Canvas::addWindowless(WindowlessItem* item) {
    host_.add(item);
    update();
}

void Canvas::removeWindowless(WindowlessItem* item) {
    host_.remove(item);
    accessibility_.forget(*item);
    update();
}

void Canvas::paintEvent(QPaintEvent* event) {
    drawing_.completeClearing();
    ItemPainter p(this);
    const QRect inner = contentsRect();
    const QRect drawing = inner & QRect(inner.topLeft(), drawing_.logicalSize());
    // The drawing is opaque: only what it does not cover needs the background.
    for (const QRect& r : event->region() - drawing) p.fillRect(r, QColor::fromRgb(drawing_.background()));
    p.save();
    const QRect clip = inner & event->rect();
    p.setClipRect(clip);
    drawing_.paint(p, event->region() & drawing, inner.topLeft());
    if (!host_.items().empty()) {
        p.setClipRect(clip);
        p.translate(inner.topLeft());
        host_.paint(p, event->rect().translated(-inner.topLeft()));
    }
    p.restore();
    p.end();
    // The border, if any, and only when the repaint reaches it: a hand that
    // moves inside a picture box leaves it as it was.
    if (!(event->region() - inner).isEmpty()) QFrame::paintEvent(event);
}

void Canvas::resizeEvent(QResizeEvent* event) {
    reach_ = reach_.expandedTo(contentsRect().size());
    if (drawing_.made()) fit();
    QFrame::resizeEvent(event);
}

void Canvas::mouseMoveEvent(QMouseEvent* event) { deliverMouse(WindowlessItem::Mouse::Move, event); }

void Canvas::mousePressEvent(QMouseEvent* event) { deliverMouse(WindowlessItem::Mouse::Down, event); }

// The handler may have opened a message box, and in its event loop the
// canvas may have gone with its screen.
void Canvas::mouseReleaseEvent(QMouseEvent* event) {
    const Qt::MouseButtons held = event->buttons();
    const QPointer<Canvas> alive(this);
    deliverMouse(WindowlessItem::Mouse::Up, event);
    if (alive) host_.released(held);
}

// Nothing of the canvas is used once the handler has run.
void Canvas::deliverMouse(WindowlessItem::Mouse kind, QMouseEvent* event) {
    event->accept();
    const QPoint origin = contentsRect().topLeft();
    if (WindowlessItem* item = host_.mouseTarget(kind, event->buttons(), event->position().toPoint() - origin)) {
        item->mouse(kind, ItemMouse(*event, origin));
        return;
    }
    if (!owner_) return;
    switch (kind) {
        case WindowlessItem::Mouse::Move: owner_->canvasMouseMove(event); break;
        case WindowlessItem::Mouse::Down: owner_->canvasMouseDown(event); break;
        case WindowlessItem::Mouse::Up: owner_->canvasMouseUp(event); break;
    }
}

void Canvas::closeEvent(QCloseEvent* event) {
    event->accept();
    if (owner_) owner_->canvasUserClose();
}

}  // namespace velorina::detail
