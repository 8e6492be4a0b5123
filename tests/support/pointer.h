#pragma once

// Driving the platform's windows as the window system would: the event loop
// run dry, the pointer moved, pressed and released through the window, and
// the places where the pointer reaches a control.

#include <QPoint>
#include <Qt>
#include <optional>

class QWidget;

namespace velorina {
class Control;
class ImageBox;
}  // namespace velorina

namespace testing_support {

// Delivers every posted event, deferred deletions and the paints they ask
// for, so that a step ends with its frame in the backing store.
void settle();

// A point of the window, in its coordinates, where the widget or control is
// the topmost one, so that the window system would deliver the pointer to it;
// none if it is covered or hidden.
std::optional<QPoint> exposedPointOf(QWidget* widget);
std::optional<QPoint> exposedPointOf(const velorina::Control& control);
// The same for a picture, which its window paints itself.
std::optional<QPoint> exposedPointOf(const velorina::ImageBox& box);

// Pointer input through the window, at a point of its own.
void moveTo(QWidget* window, QPoint p);
void pressAt(QWidget* window, QPoint p, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void releaseAt(QWidget* window, QPoint p, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A press and its release at one point.
void clickAt(QWidget* window, QPoint p, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A left click in the middle of a widget, sent to the widget itself.
void clickOn(QWidget* widget);

}  // namespace testing_support
