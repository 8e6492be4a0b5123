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

// Takes the control's widget, made a child of the control's container, and
// places it.
void attachWidget(Control& control, QWidget* widget);

}  // namespace detail

}  // namespace velorina
