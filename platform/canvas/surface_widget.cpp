#include "surface_widget.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <cmath>

#include "events/events.h"
#include "canvas/windowless_host.h"
#include "system/system.h"

namespace velorina {

using detail::ItemMouse;
using detail::ItemPainter;
using detail::WindowlessHost;
using detail::WindowlessItem;

namespace {

QEvent::Type beforePaintEvent() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

}  // namespace

void detail::paintPending() {
    QCoreApplication::sendPostedEvents(nullptr, beforePaintEvent());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

SurfaceWidget::SurfaceWidget(QWidget* parent) : QFrame(parent), host_(std::make_unique<WindowlessHost>(*this)) {
    if (system::staticContentsKept()) setAttribute(Qt::WA_StaticContents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoMousePropagation);
    setMouseTracking(true);
    reach_ = contentsRect().size();
}

SurfaceWidget::~SurfaceWidget() = default;

// The drawing is as large as the widget has ever been: it keeps its size
// when the window shrinks and grows with it.
bool SurfaceWidget::fit() { return pixels_.fit(contentsRect().size().expandedTo(reach_), devicePixelRatioF()); }

QImage& SurfaceWidget::image() {
    fit();
    return pixels_.image();
}

// The surface widget paints its own background, so its palette stays the
// application's: a palette of its own would be inherited by the buttons on it,
// and the style caches their pictures for each new palette, which over many
// switches keeps growing.
void SurfaceWidget::setBackground(QRgb rgb) {
    pixels_.setBackground(rgb);
    update();
}

// What is left to do once a handler is done, ahead of the repaint that Qt
// posts at a lower priority: the moves to settle, and the rows of a clearing
// that no run drew on.
void SurfaceWidget::postBeforePaint() {
    if (beforePaintPosted_) return;
    beforePaintPosted_ = true;
    QCoreApplication::postEvent(this, new QEvent(beforePaintEvent()), Qt::HighEventPriority);
}

bool SurfaceWidget::event(QEvent* event) {
    // On a screen of another scale the drawing is drawn again at its ratio.
    if (event->type() == QEvent::ScreenChangeInternal && pixels_.made() && fit()) update();
    if (event->type() != beforePaintEvent()) return QFrame::event(event);
    beforePaintPosted_ = false;
    host_->settleMoves();
    pixels_.completeClearing();
    return true;
}

void SurfaceWidget::refresh() {
    host_->settleMoves();
    repaint();
}

// Qt gathers what is to be repainted in one region until the next paint.
void SurfaceWidget::pixelsChanged(const QRect& deviceRect) { update(toWidget(deviceRect)); }

// The widget's logical pixels that show a rectangle of device pixels.
QRect SurfaceWidget::toWidget(const QRect& deviceRect) const {
    const double dpr = pixels_.ratio();
    const QRect logical(static_cast<int>(std::floor(deviceRect.left() / dpr)),
                        static_cast<int>(std::floor(deviceRect.top() / dpr)),
                        static_cast<int>(std::ceil(deviceRect.width() / dpr)) + 1,
                        static_cast<int>(std::ceil(deviceRect.height() / dpr)) + 1);
    return logical.translated(contentsRect().topLeft());
}

void SurfaceWidget::updateInner(const QRect& logical) {
    const QRect inner = contentsRect();
    update(logical.translated(inner.topLeft()) & inner);
}

void SurfaceWidget::updateInner(const QRegion& logical) {
    const QRect inner = contentsRect();
    update(logical.translated(inner.topLeft()) & inner);
}

void SurfaceWidget::paintEvent(QPaintEvent* event) {
    // A scale that changed with no event to say so: the drawing is made
    // again before it is shown, never shown at the old ratio.
    if (pixels_.made() && pixels_.ratio() != devicePixelRatioF()) fit();
    pixels_.completeClearing();
    ItemPainter p(this);
    const QRect inner = contentsRect();
    const QRect drawing = inner & QRect(inner.topLeft(), pixels_.logicalSize());
    // The drawing is opaque: only what it does not cover needs the background.
    for (const QRect& r : event->region() - drawing) p.fillRect(r, QColor::fromRgb(pixels_.background()));
    p.save();
    const QRect clip = inner & event->rect();
    p.setClipRect(clip);
    pixels_.paint(p, event->region() & drawing, inner.topLeft());
    if (!host_->items().empty()) {
        p.setClipRect(clip);
        p.translate(inner.topLeft());
        host_->paint(p, event->rect().translated(-inner.topLeft()));
    }
    p.restore();
    p.end();
    // The border, if any, and only when the repaint reaches it: a hand that
    // moves inside a picture box leaves it as it was.
    if (!(event->region() - inner).isEmpty()) QFrame::paintEvent(event);
}

void SurfaceWidget::resizeEvent(QResizeEvent* event) {
    reach_ = reach_.expandedTo(contentsRect().size());
    if (pixels_.made()) fit();
    QFrame::resizeEvent(event);
}

void SurfaceWidget::mouseMoveEvent(QMouseEvent* event) { deliverMouse(WindowlessItem::Mouse::Move, event); }

void SurfaceWidget::mousePressEvent(QMouseEvent* event) { deliverMouse(WindowlessItem::Mouse::Down, event); }

// The handler may have opened a message box, and in its event loop the
// surface widget may have gone with its screen.
void SurfaceWidget::mouseReleaseEvent(QMouseEvent* event) {
    const Qt::MouseButtons held = event->buttons();
    const QPointer<SurfaceWidget> alive(this);
    deliverMouse(WindowlessItem::Mouse::Up, event);
    if (alive) host_->released(held);
}

// Nothing of the surface widget is used once the handler has run.
void SurfaceWidget::deliverMouse(WindowlessItem::Mouse kind, QMouseEvent* event) {
    event->accept();
    const QPoint origin = contentsRect().topLeft();
    if (WindowlessItem* item = host_->mouseTarget(kind, event->buttons(), event->position().toPoint() - origin)) {
        item->mouse(kind, ItemMouse(*event, origin));
        return;
    }
    switch (kind) {
        case WindowlessItem::Mouse::Move: runHandler(onMouseMove, event); break;
        case WindowlessItem::Mouse::Down: runHandler(onMouseDown, event); break;
        case WindowlessItem::Mouse::Up: runHandler(onMouseUp, event); break;
    }
}

void SurfaceWidget::closeEvent(QCloseEvent* event) {
    event->accept();
    runHandler(onUserClose);
}

void SurfaceWidget::keyPressEvent(QKeyEvent* event) {
    if (!onPress || !detail::isPressKey(event)) return QFrame::keyPressEvent(event);
    event->accept();
    if (!event->isAutoRepeat()) runHandler(onPress);
}

}  // namespace velorina
