#pragma once

// Platform-internal, for tests and benchmarks: a windowless control as the
// window shows it.

#include <QPoint>
#include <QRect>

class QAccessibleInterface;

namespace velorina {

class WindowlessControl;

namespace detail {

// Where the control shows, in logical pixels of its window.
QRect windowRect(const WindowlessControl& control);
// Whether the pointer at a point of the window reaches the control, with no
// control above it there.
bool reachedAt(const WindowlessControl& control, QPoint windowPoint);
// What a screen reader finds of it; none for lines and shapes.
QAccessibleInterface* accessibleOf(const WindowlessControl& control);

}  // namespace detail

}  // namespace velorina
