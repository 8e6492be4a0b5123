#include "picture_box.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "canvas/surface_widget.h"
#include "access/widget_accessible.h"
#include "widgets_p.h"
#include "events/events.h"
#include "access/focus_indicator.h"

namespace velorina {

namespace {

// The classic sunken border of a picture box: two pixels on every side.
constexpr int kBorderPx = 2;

SurfaceWidget* makeSurfaceWidget(Container& parent) {
    auto* surfaceWidget = new SurfaceWidget(parent.surfaceWidget());
    surfaceWidget->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    surfaceWidget->setLineWidth(kBorderPx);
    // It takes the focus by Tab and by a click, like the other controls that can.
    surfaceWidget->setFocusPolicy(Qt::StrongFocus);
    new detail::FocusIndicator(surfaceWidget);
    return surfaceWidget;
}

}  // namespace

PictureBox::PictureBox(Container& parent, const PictureBoxDesign& design)
    : Control(parent, design.left, design.top, design.width, design.height, true),
      Surface(makeSurfaceWidget(parent), design.backColor, std::nullopt) {
    SurfaceWidget* widget = surfaceWidget();
    // A click is a press and a release of the left button, both on the box.
    widget->onMouseDown = [this](QMouseEvent* e) {
        if (e->button() == Qt::LeftButton) pressed_ = true;
    };
    widget->onMouseUp = [this](QMouseEvent* e) {
        if (e->button() != Qt::LeftButton || !pressed_) return;
        pressed_ = false;
        if (surfaceWidget()->rect().contains(e->position().toPoint())) detail::dispatch(onClick);
    };
    // Enter and Space on the box that has the focus click it, as they press
    // a button, and so does a screen reader's press.
    widget->onPress = [this] { detail::dispatch(onClick); };
    detail::attachWidget(*this, widget);
}

PictureBox::~PictureBox() {
    SurfaceWidget* widget = surfaceWidget();
    widget->onMouseDown = widget->onMouseUp = nullptr;
    widget->onPress = nullptr;
}


int PictureBox::innerOffsetPx() const { return surfaceWidget()->frameWidth(); }

}  // namespace velorina
