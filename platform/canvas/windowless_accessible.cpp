/*
 * Answers a screen reader's questions about things that are painted rather than being widgets:
 * windowless items, and the groups whose items can be pressed. Interfaces are made on the first
 * request, registered with QAccessible and found again by id, so one item or group keeps giving
 * the same pointer, which the comparisons in the list rely on. An ungrouped item hangs directly
 * under the widget, a grouped one under its group's list, and parents, roles and states ask for
 * the membership anew each time. The interfaces hold references to items, groups and the owner, so
 * they have to be deleted before those go. Changes are announced through events that carry no new
 * values; the reader asks for these afterwards.
 */
#include "windowless_accessible.h"

#include <QAccessibleInterface>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "events/events.h"
#include "canvas/childless_accessible.h"
#include "canvas/windowless_host.h"

namespace velorina::detail {

namespace {

// A windowless item as a screen reader finds it: a picture with a name; one
// of a pressable group can be pressed, and has the focus and the pressed states.
class PictureAccessible : public ChildlessAccessible, public QAccessibleActionInterface {
public:
    PictureAccessible(const WindowlessItem& item, const ItemTexts& texts, QWidget& widget,
                      const WindowlessAccessibility& owner, const WindowlessHost& host)
        : item_(item), texts_(texts), widget_(widget), owner_(owner), host_(host) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        // Offered only while the item belongs to a group. The cast matters: the action interface
        // is a second base at another address, which a void pointer to this object would miss.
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
        // Plain pointers are copied out because this interface may be deleted before the timer
        // fires; the call must not reach its members.
        const WindowlessItem* item = &item_;
        const WindowlessAccessibility* owner = &owner_;
        const WindowlessHost* host = &host_;
        QWidget* widget = &widget_;
        // With the widget as context, Qt drops the call if the widget is destroyed first. The
        // item's pointer is only compared until the host's list is seen to hold it, and the group
        // is looked up again since the membership may have changed meanwhile.
        QTimer::singleShot(0, widget, [item, owner, host, widget] {
            if (heldBackByABox(widget)) return;
            const auto& all = host->items();
            if (std::find(all.begin(), all.end(), item) == all.end()) return;
            if (PressableItems* group = owner->groupOf(*item)) group->press(*item);
        });
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    QWindow* window() const override { return widget_.window()->windowHandle(); }
    QAccessibleInterface* parent() const override {
        // Has to agree with children(), which leaves a group's shown items out of the widget's own
        // children and gives their list instead.
        if (const PressableItems* group = owner_.groupOf(item_)) return owner_.listOf(*group);
        return QAccessible::queryAccessibleInterface(&widget_);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return QString::fromStdString(texts_.name);
        if (t == QAccessible::Description) return QString::fromStdString(texts_.description);
        return {};
    }
    QRect rect() const override {
        // The item's place counts from the inside of the frame, so the contents' corner is added
        // before mapping. Only the corner is mapped; the size stays logical until inScreenPixels
        // scales both.
        const QRect place = toQRect(item_.innerPlace()).translated(widget_.contentsRect().topLeft());
        return inScreenPixels(widget_, QRect(widget_.mapToGlobal(place.topLeft()), place.size()));
    }
    QAccessible::Role role() const override { return owner_.groupOf(item_) ? QAccessible::ListItem : QAccessible::Graphic; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.invisible = !item_.visibleItem() || !widget_.isVisible();
        if (const PressableItems* group = owner_.groupOf(item_)) {
            s.focusable = true;
            s.focused = group->focused(item_);
            // The list's selection is its focused item.
            s.selected = s.focused;
            s.checkable = true;
            s.checked = group->pressedLast(item_);
        }
        return s;
    }

private:
    const WindowlessItem& item_;
    const ItemTexts& texts_;
    QWidget& widget_;
    const WindowlessAccessibility& owner_;
    const WindowlessHost& host_;
};

// A group of pressable items as a screen reader finds it: one list, a child
// of the widget that paints them, with the items in their order.
class ItemListAccessible : public QAccessibleInterface {
public:
    ItemListAccessible(const PressableItems& group, QWidget& widget, const WindowlessAccessibility& owner)
        : group_(group), widget_(widget), owner_(owner) {}

    bool isValid() const override { return true; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return widget_.window()->windowHandle(); }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(&widget_); }
    QAccessibleInterface* child(int index) const override {
        const auto items = group_.shownItems();
        return index >= 0 && index < static_cast<int>(items.size()) ? owner_.of(*items[static_cast<std::size_t>(index)])
                                                                     : nullptr;
    }
    int childCount() const override { return static_cast<int>(group_.shownItems().size()); }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // Comparing pointers works because of() returns the one registered interface of an item.
        // Items not asked for before get theirs made here.
        const auto items = group_.shownItems();
        for (std::size_t i = 0; i < items.size(); ++i)
            if (owner_.of(*items[i]) == child) return static_cast<int>(i);
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        QAccessibleInterface* hit = owner_.childAt(fromScreenPixels(widget_, QPoint(x, y)));
        // The owner's search covers the whole widget and may find a child widget, an ungrouped
        // item or one of another group; only a hit whose parent is this list counts.
        return hit && hit->parent() == this ? hit : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        const WindowlessItem* item = group_.focusedItem();
        return item ? owner_.of(*item) : nullptr;
    }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? group_.listName() : QString(); }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        // Starts as a null rectangle, which a union ignores, so the result spans just the items.
        // They already answer in screen pixels, and with none shown it stays null.
        QRect all;
        for (const WindowlessItem* item : group_.shownItems())
            if (QAccessibleInterface* iface = owner_.of(*item)) all |= iface->rect();
        return all;
    }
    QAccessible::Role role() const override { return QAccessible::List; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.invisible = !widget_.isVisible();
        return s;
    }

private:
    const PressableItems& group_;
    QWidget& widget_;
    const WindowlessAccessibility& owner_;
};

}  // namespace

// Scales the two edges and takes the size from their difference, so that neighbours still meet. At
// ratio 1.5, x 1 with width 1 becomes 2 up to 3, and x 2 with width 1 becomes 3 up to 5; rounding
// each width by itself would give 2 and make the first overlap the second.
QRect inScreenPixels(const QWidget& widget, const QRect& global) {
    const qreal dpr = widget.devicePixelRatioF();
    if (dpr == 1) return global;
    const QPoint topLeft(qRound(global.x() * dpr), qRound(global.y() * dpr));
    const QPoint end(qRound((global.x() + global.width()) * dpr), qRound((global.y() + global.height()) * dpr));
    return QRect(topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y()));
}

QPoint fromScreenPixels(const QWidget& widget, QPoint screen) {
    const qreal dpr = widget.devicePixelRatioF();
    if (dpr == 1) return screen;
    // As Qt hands a widget the pointer at that pixel: a point in logical
    // pixels, rounded as the mouse handlers round it.
    return (QPointF(screen) / dpr).toPoint();
}

WindowlessAccessibility::~WindowlessAccessibility() {
    for (const auto& [item, id] : ids_) QAccessible::deleteAccessibleInterface(id);
    for (const auto& [group, id] : listIds_) QAccessible::deleteAccessibleInterface(id);
}

// The id 0 is a placeholder, replaced at once when the entry is new. Registering hands the
// interface to QAccessible, so it is freed through its id and never with delete.
QAccessibleInterface* WindowlessAccessibility::listOf(const PressableItems& group) const {
    auto [it, made] = listIds_.try_emplace(&group, 0);
    if (made) it->second = QAccessible::registerAccessibleInterface(new ItemListAccessible(group, widget_, *this));
    return QAccessible::accessibleInterface(it->second);
}

// Once out of the groups, its items count as ungrouped. The list's entry goes too: it is keyed by
// address, and a later group at the same address would otherwise get the old list.
void WindowlessAccessibility::removePressable(PressableItems* group) {
    std::erase(pressables_, group);
    const auto it = listIds_.find(group);
    if (it == listIds_.end()) return;
    QAccessible::deleteAccessibleInterface(it->second);
    listIds_.erase(it);
}

// An item without texts has no interface, so callers must expect null. The texts found at the
// first request are held by reference from then on, which is why a changed name needs no new
// interface.
QAccessibleInterface* WindowlessAccessibility::of(const WindowlessItem& item) const {
    const ItemTexts* texts = item.texts();
    if (!texts) return nullptr;
    auto [it, made] = ids_.try_emplace(&item, 0);
    if (made) it->second = QAccessible::registerAccessibleInterface(new PictureAccessible(item, *texts, widget_, *this, host_));
    return QAccessible::accessibleInterface(it->second);
}

std::vector<QAccessibleInterface*> WindowlessAccessibility::children() const {
    // Collected first, so that an item shown in a list isn't reported a second time as a child of
    // the widget.
    std::unordered_set<const WindowlessItem*> grouped;
    for (const PressableItems* group : pressables_)
        for (const WindowlessItem* item : group->shownItems()) grouped.insert(item);
    std::vector<QAccessibleInterface*> found;
    for (const WindowlessItem* item : host_.items())
        if (item->visibleItem() && !grouped.contains(item))
            if (QAccessibleInterface* iface = of(*item)) found.push_back(iface);
    for (const PressableItems* group : pressables_)
        if (!group->shownItems().empty()) found.push_back(listOf(*group));
    return found;
}

// Child widgets lie above the pictures. Qt's own search would take the
// first child whose place holds the point, not the topmost.
QAccessibleInterface* WindowlessAccessibility::childAt(QPoint global) const {
    // A point anywhere a screen reader names, the ends of int included: only
    // one on the widget is worked out from its corner, where nothing overflows.
    if (!QRect(widget_.mapToGlobal(QPoint(0, 0)), widget_.size()).contains(global)) return nullptr;
    const QPoint local = widget_.mapFromGlobal(global);
    // Qt returns the innermost widget at the point, for example a label inside a frame; the climb
    // ends at the direct child, whose own interface can then be searched further.
    if (QWidget* child = widget_.childAt(local)) {
        while (child->parentWidget() != &widget_) child = child->parentWidget();
        return QAccessible::queryAccessibleInterface(child);
    }
    const WindowlessItem* item = host_.itemAt(local - widget_.contentsRect().topLeft());
    return item ? of(*item) : nullptr;
}

void WindowlessAccessibility::textsChanged(const WindowlessItem& item) const {
    if (!ids_.contains(&item) || !QAccessible::isActive()) return;
    QAccessibleEvent changed(of(item), QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

// Must run while the item still exists, since its interface refers to it. An item that was never
// asked about has no entry, and nothing happens.
void WindowlessAccessibility::forget(const WindowlessItem& item) {
    const auto it = ids_.find(&item);
    if (it == ids_.end()) return;
    QAccessible::deleteAccessibleInterface(it->second);
    ids_.erase(it);
}

PressableItems* WindowlessAccessibility::groupOf(const WindowlessItem& item) const {
    for (PressableItems* group : pressables_)
        if (group->holds(item)) return group;
    return nullptr;
}

// The first group with a focused item decides, and null means that no group has one.
QAccessibleInterface* WindowlessAccessibility::focusedItem() const {
    for (const PressableItems* group : pressables_)
        if (const WindowlessItem* item = group->focusedItem()) return of(*item);
    return nullptr;
}

// Unlike the other two notices, this one makes the interface if there is none yet, as the focus
// may reach an item that no reader has asked about.
void WindowlessAccessibility::focusMoved(const WindowlessItem& item) const {
    if (!QAccessible::isActive()) return;
    if (QAccessibleInterface* iface = of(item)) {
        QAccessibleEvent focus(iface, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

void WindowlessAccessibility::pressedChanged(const WindowlessItem& item) const {
    if (!ids_.contains(&item) || !QAccessible::isActive()) return;
    QAccessible::State changed;
    // Marks which state changed, not its new value: it is set for a release as well, and state()
    // then tells whether the item is pressed.
    changed.checked = true;
    QAccessibleStateChangeEvent event(of(item), changed);
    QAccessible::updateAccessibility(&event);
}

}  // namespace velorina::detail
