#include "picture_box.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "paint/canvas.h"
#include "widgets/control_widget.h"
#include "widgets/events.h"
#include "access/focus_indicator.h"

namespace velorina {

namespace {

// The classic sunken border of a picture box: two pixels on every side.
constexpr int kBorderPx = 2;

detail::Canvas* makeCanvas(Container& parent) {
    auto* canvas = new detail::Canvas(parent.hostCanvas());
    canvas->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    canvas->setLineWidth(kBorderPx);
    // It takes the focus by Tab and by a click, like the other controls that can.
    canvas->setFocusPolicy(Qt::StrongFocus);
    new detail::FocusIndicator(canvas);
    return canvas;
}

}  // namespace

namespace detail {

// A click is a press and a release of the left button, both on the box.
class PictureEvents : public CanvasOwner {
public:
    explicit PictureEvents(PictureBox& box) : box_(box) {}
    void canvasMouseMove(QMouseEvent*) override {}
    void canvasMouseDown(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) pressed_ = true;
    }
    void canvasMouseUp(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton || !pressed_) return;
        pressed_ = false;
        if (box_.canvas()->rect().contains(e->position().toPoint())) dispatch(box_.onClick);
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
    canvas()->setOwner(events_.get());
    canvas()->installEventFilter(keys_.get());
    detail::setPressable(canvas(), keys_.get());
    detail::attachWidget(*this, canvas());
}

PictureBox::~PictureBox() {
    canvas()->setOwner(nullptr);
    canvas()->removeEventFilter(keys_.get());
    detail::setPressable(canvas(), nullptr);
}


int PictureBox::innerOffsetPx() const { return canvas()->frameWidth(); }

}  // namespace velorina
