#include "picture_box.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "paint/surface_widget.h"
#include "access/widget_accessible.h"
#include "widgets/control_widget.h"
#include "widgets/events.h"
#include "access/focus_indicator.h"

namespace velorina {

namespace {

// The classic sunken border of a picture box: two pixels on every side.
constexpr int kBorderPx = 2;

detail::SurfaceWidget* makeCanvas(Container& parent) {
    auto* surfaceWidget = new detail::SurfaceWidget(parent.hostWidget());
    surfaceWidget->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    surfaceWidget->setLineWidth(kBorderPx);
    // It takes the focus by Tab and by a click, like the other controls that can.
    surfaceWidget->setFocusPolicy(Qt::StrongFocus);
    new detail::FocusIndicator(surfaceWidget);
    return surfaceWidget;
}

}  // namespace

namespace detail {

// A click is a press and a release of the left button, both on the box.
class PictureEvents : public SurfaceWidgetOwner {
public:
    explicit PictureEvents(PictureBox& box) : box_(box) {}
    void widgetMouseMove(QMouseEvent*) override {}
    void widgetMouseDown(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) pressed_ = true;
    }
    void widgetMouseUp(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton || !pressed_) return;
        pressed_ = false;
        if (box_.surfaceWidget()->rect().contains(e->position().toPoint())) dispatch(box_.onClick);
    }

private:
    PictureBox& box_;
    bool pressed_ = false;
};

// Enter and Space on the box that has the focus click it, as they press a
// button, and so does a screen reader's press; a key held down clicks once.
class PictureKeys : public QObject, public Pressable {
public:
    explicit PictureKeys(PictureBox& box) : box_(box) {}
    void press() override { dispatch(box_.onClick); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!isPressKey(key)) return false;
        if (!key->isAutoRepeat()) press();
        return true;
    }

private:
    PictureBox& box_;
};

}  // namespace detail

PictureBox::PictureBox(Container& parent, const PictureBoxDesign& design)
    : Control(parent, design.left, design.top, design.width, design.height, true),
      Surface(makeCanvas(parent), design.backColor, std::nullopt),
      events_(std::make_unique<detail::PictureEvents>(*this)),
      keys_(std::make_unique<detail::PictureKeys>(*this)) {
    surfaceWidget()->setOwner(events_.get());
    surfaceWidget()->installEventFilter(keys_.get());
    detail::setPressable(surfaceWidget(), keys_.get());
    detail::attachWidget(*this, surfaceWidget());
}

PictureBox::~PictureBox() {
    surfaceWidget()->setOwner(nullptr);
    surfaceWidget()->removeEventFilter(keys_.get());
    detail::setPressable(surfaceWidget(), nullptr);
}


int PictureBox::innerOffsetPx() const { return surfaceWidget()->frameWidth(); }

}  // namespace velorina
