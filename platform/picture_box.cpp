#include "picture_box.h"

#include <QMouseEvent>

#include "canvas.h"
#include "control_widget.h"
#include "events.h"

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

}  // namespace detail

PictureBox::PictureBox(Container& parent, const PictureBoxDesign& design)
    : Control(parent, design.left, design.top, design.width, design.height, true),
      Surface(makeCanvas(parent), design.backColor, std::nullopt),
      events_(std::make_unique<detail::PictureEvents>(*this)) {
    canvas()->setOwner(events_.get());
    detail::ControlWidget::attach(*this, canvas());
}

PictureBox::~PictureBox() { canvas()->setOwner(nullptr); }


int PictureBox::innerOffsetPx() const { return canvas()->frameWidth(); }

}  // namespace velorina
