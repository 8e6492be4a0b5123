#include "windowless.h"

#include <cmath>

#include "canvas.h"
#include "error.h"

namespace velorina {

// The logical pixels of an extent, rounded outwards, with its pen's margin
// and one pixel more for the rounding of the ends.
QRect WindowlessControl::boundsOf(const Extent& e) {
    const int x0 = static_cast<int>(std::floor(e.left / kTwipsPerPixel)) - e.marginPx - 1;
    const int y0 = static_cast<int>(std::floor(e.top / kTwipsPerPixel)) - e.marginPx - 1;
    const int x1 = static_cast<int>(std::ceil(e.right / kTwipsPerPixel)) + e.marginPx + 1;
    const int y1 = static_cast<int>(std::ceil(e.bottom / kTwipsPerPixel)) + e.marginPx + 1;
    return QRect(QPoint(x0, y0), QPoint(x1, y1));
}

WindowlessControl::WindowlessControl(Container& parent, bool visible)
    : host_(parent.windowlessHost()), visible_(visible) {
    if (!host_) throw RuntimeError::invalidCall("questo contenitore non disegna linee e forme");
    host_->addWindowless(this);
}

WindowlessControl::~WindowlessControl() { host_->removeWindowless(this); }

void WindowlessControl::setVisible(bool on) {
    if (on == visible_) return;
    visible_ = on;
    repaint(extent());
}

QRect WindowlessControl::innerBounds() const { return boundsOf(extent()); }

void WindowlessControl::repaint(const Extent& extent) const { host_->updateInner(boundsOf(extent)); }

}  // namespace velorina
