#pragma once

// Platform-internal: the Qt widget behind a windowed control, for the
// platform's own files and its tests.

#include <QWidget>

#include "canvas.h"
#include "control.h"
#include "form.h"

namespace velorina::detail {

struct ControlWidget {
    QWidget* widget;

    // Takes the widget, made a child of the control's container, and places it.
    static void attach(Control& control, QWidget* widget);
    static QWidget* of(const Control& control) { return control.widget_ ? control.widget_->widget : nullptr; }
};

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

// Marks a top-level window of the platform's as a window for screen readers,
// and takes the mark off before the window goes.
void markAccessibleWindow(QWidget* window, bool on);

}  // namespace velorina::detail

namespace velorina {

inline QWidget* widgetOf(const Control& control) { return detail::ControlWidget::of(control); }
inline QWidget* windowOf(const Form& form) { return form.hostCanvas(); }

}  // namespace velorina
