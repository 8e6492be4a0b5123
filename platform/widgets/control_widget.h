#pragma once

// The Qt widgets behind windowed controls and forms, for
// the platform's own files and its tests.

#include "platform_internal.h"

class QString;
class QWidget;

namespace velorina {

class ArrayFocus;
class Control;
class Form;

// The widget of a windowed control, none until it has one; a form's window.
QWidget* widgetOf(const Control& control);
QWidget* windowOf(const Form& form);
// The widget that takes the focus for a control array.
QWidget* widgetOf(const ArrayFocus& stop);

namespace detail {

// Tells a screen reader of a change that shows only on a window's pixels:
// the window's text, which it replaces, and the events of that.
void say(QWidget* window, const QString& text);

// What a screen reader's press does on a control: what a click, Enter or
// Space does there.
class Pressable {
public:
    virtual void press() = 0;

protected:
    ~Pressable() = default;
};
// Gives a control's widget its press, or none; the press must outlive the mark.
void setPressable(QWidget* widget, Pressable* pressable);

// Takes the control's widget, made a child of the control's container, and
// places it.
void attachWidget(Control& control, QWidget* widget);

// Marks a top-level window of the platform's as a window for screen readers,
// and takes the mark off before the window goes.
void markAccessibleWindow(QWidget* window, bool on);

}  // namespace detail

}  // namespace velorina
