/*
 * Presents windowless items to screen readers through Qt's accessibility layer. An item that has
 * texts gets an adapter at the first request, which Qt's cache then holds under an id; ids_
 * remembers that id by the item's address, so that listing, hit testing and name changes arrive at
 * the same interface. The adapter refers to the item and its texts without owning them, so
 * forget() must come before the item is destroyed.
 */
#include "windowless_accessible.h"

#include <QAccessibleInterface>
#include <QWidget>

#include "windowless_host.h"

namespace velorina::detail {

namespace {

// A windowless item as a screen reader finds it: a picture with a name.
class PictureAccessible : public QAccessibleInterface {
public:
    PictureAccessible(const WindowlessItem& item, const ItemTexts& texts, QWidget& host)
        : item_(item), texts_(texts), host_(host) {}

    bool isValid() const override { return true; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return host_.window()->windowHandle(); }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(&host_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return QString::fromStdString(texts_.name);
        if (t == QAccessible::Description) return QString::fromStdString(texts_.description);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        // An item's place counts from the inner area, so the contents' corner is added before
        // mapping to the screen: (10, 20) in contents that start at (2, 2) is (12, 22) in the
        // widget.
        const QRect place = toQRect(item_.innerPlace()).translated(host_.contentsRect().topLeft());
        return QRect(host_.mapToGlobal(place.topLeft()), place.size());
    }
    QAccessible::Role role() const override { return QAccessible::Graphic; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.invisible = !item_.visibleItem() || !host_.isVisible();
        return s;
    }

private:
    const WindowlessItem& item_;
    const ItemTexts& texts_;
    QWidget& host_;
};

}  // namespace

WindowlessAccessibility::~WindowlessAccessibility() {
    for (const auto& [item, id] : ids_) QAccessible::deleteAccessibleInterface(id);
}

QAccessibleInterface* WindowlessAccessibility::of(const WindowlessItem& item) const {
    const ItemTexts* texts = item.texts();
    if (!texts) return nullptr;
    // The texts are checked first, so an item without them leaves no entry. The 0 holds the place
    // until the adapter is registered; Qt's cache owns the adapter from then on.
    auto [it, made] = ids_.try_emplace(&item, 0);
    if (made) it->second = QAccessible::registerAccessibleInterface(new PictureAccessible(item, *texts, widget_));
    return QAccessible::accessibleInterface(it->second);
}

std::vector<QAccessibleInterface*> WindowlessAccessibility::children() const {
    std::vector<QAccessibleInterface*> found;
    for (const WindowlessItem* item : host_.items())
        if (item->visibleItem())
            if (QAccessibleInterface* iface = of(*item)) found.push_back(iface);
    return found;
}

// Child widgets lie above the pictures. Qt's own search would take the
// first child whose place holds the point, not the topmost.
QAccessibleInterface* WindowlessAccessibility::childAt(QPoint global) const {
    const QPoint local = widget_.mapFromGlobal(global);
    // childAt() may return a widget nested several levels down, so the loop climbs to the one
    // directly below widget_.
    if (QWidget* child = widget_.childAt(local)) {
        while (child->parentWidget() != &widget_) child = child->parentWidget();
        return QAccessible::queryAccessibleInterface(child);
    }
    const WindowlessItem* item = host_.itemAt(local - widget_.contentsRect().topLeft());
    return item ? of(*item) : nullptr;
}

void WindowlessAccessibility::textsChanged(const WindowlessItem& item) const {
    // An item without an id has not been asked for, and of() would make an adapter for it here.
    if (!ids_.contains(&item) || !QAccessible::isActive()) return;
    QAccessibleEvent changed(of(item), QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

void WindowlessAccessibility::forget(const WindowlessItem& item) {
    const auto it = ids_.find(&item);
    if (it == ids_.end()) return;
    QAccessible::deleteAccessibleInterface(it->second);
    // If the entry stayed, a later item at the same address would be looked up under the deleted
    // adapter's id.
    ids_.erase(it);
}

}  // namespace velorina::detail
