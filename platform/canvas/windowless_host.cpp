#include "windowless_host.h"

#include <utility>

#include "paint/rect_union.h"
#include "canvas/surface_widget.h"

namespace velorina::detail {

WindowlessHost::WindowlessHost(SurfaceWidget& surfaceWidget) : surfaceWidget_(surfaceWidget), accessibility_(surfaceWidget, *this) {}

void WindowlessHost::add(WindowlessItem* item) {
    items_.push_back(item);
    surfaceWidget_.update();
}

void WindowlessHost::remove(WindowlessItem* item) {
    std::erase(items_, item);
    std::erase(moving_, item);
    kept_.erase(item);
    if (grab_ == item) grab_.reset();
    accessibility_.forget(*item);
    surfaceWidget_.update();
}

void WindowlessHost::itemMoving(WindowlessItem* item) {
    moving_.push_back(item);
    surfaceWidget_.postBeforePaint();
}

void WindowlessHost::repaint(const QRect& inner) {
    if (settling_)
        settled_.push_back(inner);
    else
        surfaceWidget_.updateInner(inner);
}

WindowlessItem* WindowlessHost::itemAt(QPoint inner) const {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        if ((*it)->visibleItem() && (*it)->takesMouseAt(inner.x(), inner.y())) return *it;
    return nullptr;
}

WindowlessItem* WindowlessHost::mouseTarget(WindowlessItem::Mouse kind, Qt::MouseButtons held, QPoint inner) {
    // A release that never came, as when a message box took the mouse, ends
    // the grab at the next move without a button.
    if (kind == WindowlessItem::Mouse::Move && held == Qt::NoButton) grab_.reset();
    if (kind == WindowlessItem::Mouse::Down && !grab_) grab_ = itemAt(inner);
    return grab_ ? *grab_ : itemAt(inner);
}

// Every place the moved items leave and reach goes to Qt as one request: a
// request costs Qt about as much for a small piece of a hand as for a whole
// region, and a second hand asks for a dozen pieces. Adding the pieces to a
// region one by one would cost as much again.
void WindowlessHost::settleMoves() {
    const std::vector<WindowlessItem*> moved = std::exchange(moving_, {});
    settling_ = true;
    try {
        for (WindowlessItem* item : moved) item->settle();
    } catch (...) {
        settling_ = false;
        throw;
    }
    settling_ = false;
    if (!settled_.empty()) surfaceWidget_.updateInner(unionOf(std::exchange(settled_, {})));
}

void WindowlessHost::paint(ItemPainter& painter, const QRect& innerArea) const {
    for (const WindowlessItem* item : items_) {
        if (!item->visibleItem()) continue;
        const QRect bounds = toQRect(item->innerBounds());
        if (!bounds.intersects(innerArea)) continue;
        const auto place = keepingPictures_ ? item->lookingAlikeAt() : std::nullopt;
        if (!place) {
            item->paint(painter);
            continue;
        }
        kept_[item].paint(painter, *place, bounds, [item](ItemPainter& p) { item->paint(p); });
    }
}

}  // namespace velorina::detail
