#include "windowless_host.h"

#include <utility>

namespace velorina::detail {

void WindowlessHost::remove(WindowlessItem* item) {
    std::erase(items_, item);
    std::erase(moving_, item);
    if (grab_ == item) grab_.reset();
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

void WindowlessHost::settleMoves() {
    const std::vector<WindowlessItem*> moved = std::exchange(moving_, {});
    for (WindowlessItem* item : moved) item->settle();
}

void WindowlessHost::paint(ItemPainter& painter, const QRect& innerArea) const {
    for (const WindowlessItem* item : items_)
        if (item->visibleItem() && toQRect(item->innerBounds()).intersects(innerArea)) item->paint(painter);
}

}  // namespace velorina::detail
