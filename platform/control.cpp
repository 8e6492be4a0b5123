#include "control.h"

#include <QWidget>
#include <cmath>

#include "checked.h"
#include "error.h"

namespace velorina {

namespace {

int toPixels(Twips t) {
    const double v = std::floor(static_cast<double>(t) / kTwipsPerPixel + 0.5);
    if (v > 1e7 || v < -1e7) throw RuntimeError::overflow();
    return static_cast<int>(v);
}

}  // namespace

Control::Control(Container& parent, Twips left, Twips top, Twips width, Twips height, bool visible)
    : parent_(parent), left_(left), top_(top), width_(width), height_(height), visible_(visible) {}

Control::~Control() {
    if (widget_) {
        widget_->hide();
        widget_->deleteLater();
    }
}

void Control::attach(QWidget* widget) {
    widget_ = widget;
    widget_->setParent(parent_.hostWidget());
    widget_->setAttribute(Qt::WA_NoMousePropagation);
    applyGeometry();
    widget_->setVisible(visible_);
}

void Control::applyGeometry() {
    if (!widget_) return;
    const int origin = parent_.innerOffsetPx();
    widget_->setGeometry(toPixels(left_) + origin, toPixels(top_) + origin, std::max(0, toPixels(width_)),
                         std::max(0, toPixels(height_)));
}

void Control::takeWidgetSize() {
    width_ = static_cast<Twips>(widget_->width() * kTwipsPerPixel);
    height_ = static_cast<Twips>(widget_->height() * kTwipsPerPixel);
}

void Control::setLeft(Twips v) {
    left_ = v;
    applyGeometry();
}
void Control::setTop(Twips v) {
    top_ = v;
    applyGeometry();
}
void Control::setWidth(Twips v) {
    width_ = v;
    applyGeometry();
}
void Control::setHeight(Twips v) {
    height_ = v;
    applyGeometry();
}
void Control::move(Twips left, Twips top) {
    left_ = left;
    top_ = top;
    applyGeometry();
}
void Control::setVisible(bool on) {
    visible_ = on;
    if (widget_) widget_->setVisible(on);
}

}  // namespace velorina
