#pragma once

// Platform-internal: what screen readers find of a canvas's windowless
// pictures. They are children of the canvas's own interface, after its child
// widgets, each made when a screen reader first asks for it.

#include <QPoint>
#include <unordered_map>
#include <vector>

class QAccessibleInterface;
class QWidget;

namespace velorina::detail {

class WindowlessHost;
class WindowlessItem;

class WindowlessAccessibility {
public:
    WindowlessAccessibility(QWidget& widget, const WindowlessHost& host) : widget_(widget), host_(host) {}
    ~WindowlessAccessibility();
    WindowlessAccessibility(const WindowlessAccessibility&) = delete;
    WindowlessAccessibility& operator=(const WindowlessAccessibility&) = delete;

    // The item's interface; none for lines and shapes.
    QAccessibleInterface* of(const WindowlessItem& item) const;
    // Every shown picture's, in painting order.
    std::vector<QAccessibleInterface*> children() const;
    // What the pointer would reach at a point of the screen: a child widget,
    // else the topmost shown picture there, if any.
    QAccessibleInterface* childAt(QPoint global) const;
    // Tells a screen reader that asked of the item that its name has changed.
    void textsChanged(const WindowlessItem& item) const;
    // The item is going: its interface goes too.
    void forget(const WindowlessItem& item);

private:
    QWidget& widget_;
    const WindowlessHost& host_;
    // In Qt's cache of accessible interfaces until the item goes.
    mutable std::unordered_map<const WindowlessItem*, unsigned> ids_;  // QAccessible::Id
};

}  // namespace velorina::detail
