#pragma once

// What screen readers find of a surface widget's windowless
// pictures. They are children of the surface widget's own interface, after its child
// widgets, each made when a screen reader first asks for it.

#include "platform_internal.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <unordered_map>
#include <vector>

class QAccessibleInterface;
class QWidget;

namespace velorina::detail {

class WindowlessHost;
class WindowlessItem;

// Screen readers and magnifiers place objects in the screen's own pixels; Qt
// speaks logical ones, which at a scale factor of 2 are half as many. A
// place of the widget's, in logical screen coordinates, in the screen's own
// pixels, and a point of the screen's back in logical coordinates.
QRect inScreenPixels(const QWidget& widget, const QRect& global);
QPoint fromScreenPixels(const QWidget& widget, QPoint screen);

// Items that a screen reader can press, each with the focused and the
// pressed states: the elements of a control array of pictures, which is one
// stop of the Tab order.
class PressableItems {
public:
    virtual bool holds(const WindowlessItem& item) const = 0;
    virtual bool focused(const WindowlessItem& item) const = 0;
    // Pressed last: what its press did is what shows.
    virtual bool pressedLast(const WindowlessItem& item) const = 0;
    virtual void press(const WindowlessItem& item) = 0;
    // The pointer pressed the item, just before its handler runs.
    virtual void pressedByPointer(const WindowlessItem& item) = 0;
    // The shown items, in their order: a screen reader finds them as one
    // list of that name, each at its place in it.
    virtual std::vector<const WindowlessItem*> shownItems() const = 0;
    virtual QString listName() const = 0;
    // The item with the keyboard focus, if the group has it.
    virtual const WindowlessItem* focusedItem() const = 0;

protected:
    ~PressableItems() = default;
};

class WindowlessAccessibility {
public:
    WindowlessAccessibility(QWidget& widget, const WindowlessHost& host) : widget_(widget), host_(host) {}
    ~WindowlessAccessibility();
    WindowlessAccessibility(const WindowlessAccessibility&) = delete;
    WindowlessAccessibility& operator=(const WindowlessAccessibility&) = delete;

    // The item's interface; none for lines and shapes.
    QAccessibleInterface* of(const WindowlessItem& item) const;
    // Every shown picture's that is in no group, in painting order, then
    // each group's list.
    std::vector<QAccessibleInterface*> children() const;
    // The list of a group's items.
    QAccessibleInterface* listOf(const PressableItems& group) const;
    // What the pointer would reach at a point of the screen: a child widget,
    // else the topmost shown picture there, if any.
    QAccessibleInterface* childAt(QPoint global) const;
    // Tells a screen reader that asked of the item that its name has changed.
    void textsChanged(const WindowlessItem& item) const;
    // The item is going: its interface goes too.
    void forget(const WindowlessItem& item);

    // The groups whose items have a press action and focus states.
    void addPressable(PressableItems* group) { pressables_.push_back(group); }
    void removePressable(PressableItems* group);
    PressableItems* groupOf(const WindowlessItem& item) const;
    // The item that has the keyboard focus, in any group: a screen reader that
    // asks the window for its focused object finds the day, not the widget
    // that holds the keys for it.
    QAccessibleInterface* focusedItem() const;
    // Tells a screen reader that the keyboard focus is on the item now.
    void focusMoved(const WindowlessItem& item) const;
    // Tells a screen reader that asked of the item that it is or is no longer
    // the one pressed last.
    void pressedChanged(const WindowlessItem& item) const;

private:
    QWidget& widget_;
    const WindowlessHost& host_;
    // In Qt's cache of accessible interfaces until the item goes.
    mutable std::unordered_map<const WindowlessItem*, unsigned> ids_;  // QAccessible::Id
    std::vector<PressableItems*> pressables_;
    mutable std::unordered_map<const PressableItems*, unsigned> listIds_;
};

}  // namespace velorina::detail
