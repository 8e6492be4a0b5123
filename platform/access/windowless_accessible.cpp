/*
 * Gives each windowless item that has texts an accessible interface, so that a screen reader can
 * read, find and press a picture that has no widget of its own. Interfaces are made on first need
 * in WindowlessAccessibility::of, registered with Qt and remembered by id under the item's
 * address. They hold references and read the item, its texts and its group at each call, so little
 * has to be pushed to them. An item must therefore be forgotten here before it is destroyed.
 */
#include "windowless_accessible.h"

#include <QAccessibleInterface>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "widgets/events.h"
#include "windowless/windowless_host.h"

namespace velorina::detail {

namespace {

// A windowless item as a screen reader finds it: a picture with a name; one
// of a pressable group can be pressed, and has the focus and the pressed states.
class PictureAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    PictureAccessible(const WindowlessItem& item, const ItemTexts& texts, QWidget& host,
                      const WindowlessAccessibility& owner, const WindowlessHost& items)
        : item_(item), texts_(texts), host_(host), owner_(owner), items_(items) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        // Membership is looked up at each call, so an item that joins or leaves a group gains or
        // loses its press without a new interface.
        if (t == QAccessible::ActionInterface && owner_.groupOf(item_))
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }
    QStringList actionNames() const override {
        return owner_.groupOf(item_) ? QStringList{pressAction()} : QStringList{};
    }
    // The press runs once the screen reader has had its answer, if the item
    // is still there.
    void doAction(const QString& name) override {
        if (name != pressAction() || !owner_.groupOf(item_)) return;
        // The timer takes these pointers and not this, because forget may delete the interface
        // before the timer fires. With the host as its context, the call is dropped if the host
        // goes first.
        const WindowlessItem* item = &item_;
        const WindowlessAccessibility* owner = &owner_;
        const WindowlessHost* items = &items_;
        QWidget* host = &host_;
        QTimer::singleShot(0, host, [item, owner, items, host] {
            if (heldBackByABox(host)) return;
            const auto& all = items->items();
            // Only the address is compared until the item is known to be still in the list;
            // nothing is read through it before that.
            if (std::find(all.begin(), all.end(), item) == all.end()) return;
            if (PressableItems* group = owner->groupOf(*item)) group->press(*item);
        });
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    bool isValid() const override { return true; }
    // With no object, qtsOwn answers false and screenRect takes rect() as it stands.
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
        // An inner place at (10, 5) in a host whose contents start at (1, 1) lies at (11, 6) in
        // the host.
        const QRect place = toQRect(item_.innerPlace()).translated(host_.contentsRect().topLeft());
        return QRect(host_.mapToGlobal(place.topLeft()), place.size());
    }
    QAccessible::Role role() const override { return QAccessible::Graphic; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.invisible = !item_.visibleItem() || !host_.isVisible();
        if (const PressableItems* group = owner_.groupOf(item_)) {
            s.focusable = true;
            s.focused = group->focused(item_);
            s.checkable = true;
            // The group's last pressed item is told as the checked one.
            s.checked = group->pressedLast(item_);
        }
        return s;
    }

private:
    const WindowlessItem& item_;
    const ItemTexts& texts_;
    QWidget& host_;
    const WindowlessAccessibility& owner_;
    const WindowlessHost& items_;
};

}  // namespace

WindowlessAccessibility::~WindowlessAccessibility() {
    // Qt's registry owns the interfaces, and each refers back to this object.
    for (const auto& [item, id] : ids_) QAccessible::deleteAccessibleInterface(id);
}

QAccessibleInterface* WindowlessAccessibility::of(const WindowlessItem& item) const {
    const ItemTexts* texts = item.texts();
    if (!texts) return nullptr;
    // One interface per item: the parent's indexOfChild compares pointers, so a second one would
    // not be found.
    auto [it, made] = ids_.try_emplace(&item, 0);
    if (made) it->second = QAccessible::registerAccessibleInterface(new PictureAccessible(item, *texts, widget_, *this, host_));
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
    if (QWidget* child = widget_.childAt(local)) {
        while (child->parentWidget() != &widget_) child = child->parentWidget();
        return QAccessible::queryAccessibleInterface(child);
    }
    const WindowlessItem* item = host_.itemAt(local - widget_.contentsRect().topLeft());
    return item ? of(*item) : nullptr;
}

void WindowlessAccessibility::textsChanged(const WindowlessItem& item) const {
    // An item nobody has asked about has no interface, and none is made just to tell of a change.
    if (!ids_.contains(&item) || !QAccessible::isActive()) return;
    QAccessibleEvent changed(of(item), QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

void WindowlessAccessibility::forget(const WindowlessItem& item) {
    const auto it = ids_.find(&item);
    if (it == ids_.end()) return;
    QAccessible::deleteAccessibleInterface(it->second);
    // Without this, a new item at the same address would find the old id.
    ids_.erase(it);
}

PressableItems* WindowlessAccessibility::groupOf(const WindowlessItem& item) const {
    for (PressableItems* group : pressables_)
        if (group->holds(item)) return group;
    return nullptr;
}

void WindowlessAccessibility::focusMoved(const WindowlessItem& item) const {
    // Unlike the other events, focus is told even for an item not asked about before, whose
    // interface is made here.
    if (!QAccessible::isActive()) return;
    if (QAccessibleInterface* iface = of(item)) {
        QAccessibleEvent focus(iface, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

void WindowlessAccessibility::pressedChanged(const WindowlessItem& item) const {
    if (!ids_.contains(&item) || !QAccessible::isActive()) return;
    QAccessible::State changed;
    // This marks which state changed, not its new value; readers get that from state(), so the
    // group must be up to date before this call.
    changed.checked = true;
    QAccessibleStateChangeEvent event(of(item), changed);
    QAccessible::updateAccessibility(&event);
}

}  // namespace velorina::detail
