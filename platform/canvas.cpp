#include "canvas.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace velorina::detail {

namespace {

// Whether two rectangles together make a rectangle: then Qt's region of
// what is to be repainted holds exactly their bounding rectangle.
bool unionIsRect(const QRect& a, const QRect& b) {
    if (a.contains(b) || b.contains(a)) return true;
    const bool sameColumns = a.left() == b.left() && a.right() == b.right();
    const bool sameRows = a.top() == b.top() && a.bottom() == b.bottom();
    return (sameColumns && a.top() <= b.bottom() + 1 && b.top() <= a.bottom() + 1) ||
           (sameRows && a.left() <= b.right() + 1 && b.left() <= a.right() + 1);
}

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

QEvent::Type beforePaintEvent() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

}  // namespace

Canvas::Canvas(QWidget* parent) : QFrame(parent) {
    setAttribute(Qt::WA_StaticContents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoMousePropagation);
    setMouseTracking(true);
    reach_ = contentsRect().size();
}

QImage& Canvas::image() {
    fit();
    completeClearing();
    makeImage();
    return image_;
}

void Canvas::makeImage() {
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

void Canvas::setBackground(QRgb rgb) {
    // The canvas paints its own background, so its palette stays the
    // application's: a palette of its own would be inherited by the buttons on
    // it, and the style caches their pictures for each new palette, which over
    // many switches keeps growing.
    background_ = rgb;
    owed_ = drawn_ = QRect();
    owedRowDone_.clear();
    if (!image_.isNull()) image_.fill(background_);
    for (RowRuns& row : rows_) row.clear();
    ++generation_;
    update();
}

void Canvas::clearDrawing() {
    completeClearing();
    owed_ = drawn_ & drawingRect();
    owedRowDone_.assign(static_cast<std::size_t>(std::max(0, owed_.height())), 0);
    drawn_ = QRect();
    ++generation_;
    // The rows that no run draws on before the event loop comes back are
    // cleared then, ahead of the repaint.
    if (!owed_.isEmpty()) postBeforePaint();
}

// What is left to do once a handler is done, ahead of the repaint that Qt
// posts at a lower priority.
void Canvas::postBeforePaint() {
    if (beforePaintPosted_) return;
    beforePaintPosted_ = true;
    QCoreApplication::postEvent(this, new QEvent(beforePaintEvent()), Qt::HighEventPriority);
}

bool Canvas::event(QEvent* event) {
    if (event->type() != beforePaintEvent()) return QFrame::event(event);
    beforePaintPosted_ = false;
    settleMoves();
    completeClearing();
    return true;
}

void Canvas::itemMoving(WindowlessItem* item) {
    moving_.push_back(item);
    postBeforePaint();
}

void Canvas::settleMoves() {
    const std::vector<WindowlessItem*> moved = std::exchange(moving_, {});
    for (WindowlessItem* item : moved) item->settle();
}

void Canvas::refresh() {
    settleMoves();
    repaint();
}

void Canvas::fillRun(int y, int from, int to, QRgb rgb) {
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
void Canvas::setPixels(int y, int from, int to, QRgb rgb) {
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
    requestRepaint(toWidget(QRect(first, y, last - first + 1, 1)));
}

void Canvas::completeClearing() {
    if (owed_.isEmpty()) return;
    for (int y = owed_.top(); y <= owed_.bottom(); ++y)
        if (!owedRowDone_[static_cast<std::size_t>(y - owed_.top())])
            setPixels(y, owed_.left(), owed_.right() + 1, background_);
    owed_ = QRect();
    owedRowDone_.clear();
}

void Canvas::imageChanged(const QRect& deviceRect) {
    drawn_ |= deviceRect & drawingRect();
    requestRepaint(toWidget(deviceRect));
}

// The widget's logical pixels that show a rectangle of device pixels.
QRect Canvas::toWidget(const QRect& deviceRect) const {
    const double dpr = ratio_;
    const QRect logical(static_cast<int>(std::floor(deviceRect.left() / dpr)),
                        static_cast<int>(std::floor(deviceRect.top() / dpr)),
                        static_cast<int>(std::ceil(deviceRect.width() / dpr)) + 1,
                        static_cast<int>(std::ceil(deviceRect.height() / dpr)) + 1);
    return logical.translated(contentsRect().topLeft());
}

void Canvas::updateInner(const QRect& logical) {
    const QRect inner = contentsRect();
    requestRepaint(logical.translated(inner.topLeft()) & inner);
}

// Qt adds every rectangle to a region; one already inside the last one asked
// for costs nothing here.
void Canvas::requestRepaint(const QRect& widgetRect) {
    if (widgetRect.isEmpty() || requested_.contains(widgetRect)) return;
    requested_ = unionIsRect(requested_, widgetRect) ? requested_ | widgetRect : widgetRect;
    update(widgetRect);
}

void Canvas::addWindowless(WindowlessItem* item) {
    windowless_.push_back(item);
    update();
}

void Canvas::removeWindowless(WindowlessItem* item) {
    std::erase(windowless_, item);
    std::erase(moving_, item);
    if (grab_ == item) grab_.reset();
    update();
}

WindowlessItem* Canvas::mouseItemAt(QPoint widgetPoint) const {
    const QPoint inner = widgetPoint - contentsRect().topLeft();
    for (auto it = windowless_.rbegin(); it != windowless_.rend(); ++it)
        if ((*it)->visibleItem() && (*it)->takesMouseAt(inner)) return *it;
    return nullptr;
}

// The drawing is made when something is first drawn or read, so a surface
// that is never drawn on costs no memory; it is then as large as the widget
// has ever been. It keeps its size when the window shrinks and grows with it,
// so a restore and a new maximise lose nothing that was drawn.
bool Canvas::fit() {
    const double dpr = devicePixelRatioF();
    const QSize inner = contentsRect().size().expandedTo(reach_);
    const QSize needed(static_cast<int>(std::ceil(inner.width() * dpr)),
                       static_cast<int>(std::ceil(inner.height() * dpr)));
    const bool sameScale = !size_.isEmpty() && ratio_ == dpr;
    if (sameScale && size_.width() >= needed.width() && size_.height() >= needed.height()) return false;
    QSize size = needed.expandedTo(QSize(1, 1));
    if (sameScale) {
        size = size.expandedTo(size_);
        completeClearing();
    } else {
        // A new scale loses the drawing; it starts again as runs.
        owed_ = drawn_ = QRect();
        owedRowDone_.clear();
        ++generation_;
        image_ = QImage();
        rows_.clear();
    }
    if (!image_.isNull()) {
        QImage grown(size, QImage::Format_RGB32);
        grown.fill(background_);
        grown.setDevicePixelRatio(dpr);
        QPainter p(&grown);
        p.drawImage(QPoint(0, 0), image_);
        p.end();
        image_ = std::move(grown);
    } else {
        rows_.resize(static_cast<std::size_t>(size.height()));
    }
    size_ = size;
    ratio_ = dpr;
    return !sameScale;
}

void Canvas::paintEvent(QPaintEvent* event) {
    completeClearing();
    requested_ = QRect();
    QPainter p(this);
    const QRect inner = contentsRect();
    const QRect drawing = inner & QRect(inner.topLeft(), QSize(static_cast<int>(size_.width() / ratio_),
                                                               static_cast<int>(size_.height() / ratio_)));
    // The drawing is opaque: only what it does not cover needs the background.
    for (const QRect& r : event->region() - drawing) p.fillRect(r, QColor::fromRgb(background_));
    p.save();
    p.setClipRect(inner & event->rect());
    if (!image_.isNull()) {
        // One small copy for each piece of the region, not one of the box
        // that holds them all.
        for (const QRect& r : event->region() & drawing) {
            p.setClipRect(r);
            p.drawImage(inner.topLeft(), image_);
        }
        p.setClipRect(inner & event->rect());
    } else if (!size_.isEmpty())
        paintRuns(p, event->region() & drawing);
    if (!windowless_.empty()) {
        p.translate(inner.topLeft());
        const QRect area = event->rect().translated(-inner.topLeft());
        for (const WindowlessItem* item : windowless_)
            if (item->visibleItem() && item->innerBounds().intersects(area)) item->paint(p);
    }
    p.restore();
    p.end();
    // The border, if any, and only when the repaint reaches it: a hand that
    // moves inside a picture box leaves it as it was.
    if (!(event->region() - inner).isEmpty()) QFrame::paintEvent(event);
}

// Rows alike one after another, as the rows of a band are, are filled together.
void Canvas::paintRuns(QPainter& p, const QRegion& region) const {
    const QPointF origin = contentsRect().topLeft();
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

void Canvas::resizeEvent(QResizeEvent* event) {
    reach_ = reach_.expandedTo(contentsRect().size());
    if (!size_.isEmpty()) fit();
    QFrame::resizeEvent(event);
}

void Canvas::mouseMoveEvent(QMouseEvent* event) { deliverMouse(WindowlessItem::Mouse::Move, event); }

void Canvas::mousePressEvent(QMouseEvent* event) {
    if (!grab_) grab_ = mouseItemAt(event->position().toPoint());
    deliverMouse(WindowlessItem::Mouse::Down, event);
}

void Canvas::mouseReleaseEvent(QMouseEvent* event) {
    // The last button up ends the grab, after the release has gone where the
    // press went. The handler may have opened a message box, and in its event
    // loop the canvas may have gone with its screen.
    const bool last = event->buttons() == Qt::NoButton;
    const QPointer<Canvas> alive(this);
    deliverMouse(WindowlessItem::Mouse::Up, event);
    if (alive && last) grab_.reset();
}

// Nothing of the canvas is used once the handler has run.
void Canvas::deliverMouse(WindowlessItem::Mouse kind, QMouseEvent* event) {
    event->accept();
    // A release that never came, as when a message box took the mouse, ends
    // the grab at the next move without a button.
    if (kind == WindowlessItem::Mouse::Move && event->buttons() == Qt::NoButton) grab_.reset();
    WindowlessItem* item = grab_ ? *grab_ : mouseItemAt(event->position().toPoint());
    if (item) {
        item->mouse(kind, event, contentsRect().topLeft());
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
