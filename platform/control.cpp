/*
 * Keeps a control's place and size in twips, with its visibility, and carries them over to a Qt
 * widget. A control starts without one; attachWidget hands it over and applies what was stored
 * until then. After that the setters store a value first and then push it to the widget.
 * Accessible texts are not stored here, so they are dropped while no widget is attached.
 */
#include "control.h"

#include <QWidget>
#include <algorithm>

#include "access/widget_accessible.h"
#include "canvas/surface_widget.h"
#include "widgets_p.h"
#include "core/checked.h"
#include "core/error.h"
#include "core/pixels.h"

namespace velorina {


Control::Control(Container& parent, Twips left, Twips top, Twips width, Twips height, bool visible)
    : parent_(parent), left_(left), top_(top), width_(width), height_(height), visible_(visible) {}

// The widget's own event may be what destroys the control, so the widget is hidden at once but
// deleted only later, from the event loop.
Control::~Control() {
    if (QWidget* widget = widgetOf(*this)) {
        detail::forgetAccessibleRole(widget);
        widget->hide();
        widget->deleteLater();
    }
}

// What a control keeps of its widget, here where Qt's types may be named.
struct ControlWidget {
    QWidget* widget;

    static QWidget* of(const Control& control) { return control.widget_ ? control.widget_->widget : nullptr; }
    static void attach(Control& control, QWidget* widget);
};

void detail::attachWidget(Control& control, QWidget* widget) { ControlWidget::attach(control, widget); }

QWidget* widgetOf(const Control& control) { return ControlWidget::of(control); }

void ControlWidget::attach(Control& control, QWidget* widget) {
    control.widget_ = std::make_unique<ControlWidget>(ControlWidget{widget});
    // Qt hides a widget and moves it to the new parent's origin here, so geometry and visibility
    // must follow.
    widget->setParent(control.parent_.surfaceWidget());
    widget->setAttribute(Qt::WA_NoMousePropagation);
    detail::giveAccessibleRole(widget);
    control.applyGeometry();
    widget->setVisible(control.visible_);
}

void Control::applyGeometry() {
    QWidget* widget = widgetOf(*this);
    if (!widget) return;
    const int origin = parent_.innerOffsetPx();
    using detail::wholePixels;
    // Only the widget's size stops at zero: a negative width stays in width_ as it was set.
    widget->setGeometry(wholePixels(left_) + origin, wholePixels(top_) + origin, std::max(0, wholePixels(width_)),
                        std::max(0, wholePixels(height_)));
}

// Replaces the exact twips with the widget's whole-pixel size; a widget must be attached already.
void Control::takeWidgetSize() {
    const QWidget* widget = widgetOf(*this);
    width_ = detail::twipsOf(widget->width());
    height_ = detail::twipsOf(widget->height());
}

void Control::setLeft(Twips v) {
    left_ = v;
    applyGeometry();
}
void Control::setTop(Twips v) {
    top_ = v;
    applyGeometry();
}
void Control::move(Twips left, Twips top) {
    left_ = left;
    top_ = top;
    applyGeometry();
}
void Control::setVisible(bool on) {
    visible_ = on;
    if (QWidget* widget = widgetOf(*this)) widget->setVisible(on);
}

void Control::setAccessibleName(std::string_view text) {
    if (QWidget* widget = widgetOf(*this)) detail::setAccessibleName(widget, text);
}

void Control::hideFromScreenReaders() {
    if (QWidget* widget = widgetOf(*this)) detail::hideFromScreenReaders(widget);
}

void Control::setAccessibleDescription(std::string_view text) {
    if (QWidget* widget = widgetOf(*this)) detail::setAccessibleDescription(widget, text);
}


}  // namespace velorina
