#include "windowless.h"

#include "canvas.h"
#include "error.h"

namespace velorina {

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

void WindowlessControl::repaint(const Extent& before) const {
    const Extent after = extent();
    host_->updateTwips(std::min(before.left, after.left), std::min(before.top, after.top),
                       std::max(before.right, after.right), std::max(before.bottom, after.bottom),
                       std::max(before.marginPx, after.marginPx));
}

}  // namespace velorina
