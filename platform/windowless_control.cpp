#include "windowless_control.h"

#include <algorithm>
#include <cmath>

#include "canvas/surface_widget.h"
#include "canvas/windowless_host.h"
#include "core/error.h"
#include "core/pixels.h"
#include "windowless_control_p.h"

namespace velorina {

namespace {

// How far along a line one of the rectangles that repaint it reaches.
constexpr int kPiecePixels = 32;

}  // namespace

// The logical pixels of an extent, rounded outwards, with its pen's margin
// and one pixel more for the rounding of the ends.
detail::PixelRect WindowlessControl::Item::boundsOf(const Extent& e) {
    using detail::logicalPixels;
    const int x0 = static_cast<int>(std::floor(logicalPixels(std::min(e.x1, e.x2)))) - e.marginPx - 1;
    const int y0 = static_cast<int>(std::floor(logicalPixels(std::min(e.y1, e.y2)))) - e.marginPx - 1;
    const int x1 = static_cast<int>(std::ceil(logicalPixels(std::max(e.x1, e.x2)))) + e.marginPx + 1;
    const int y1 = static_cast<int>(std::ceil(logicalPixels(std::max(e.y1, e.y2)))) + e.marginPx + 1;
    return detail::PixelRect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

detail::PixelRect WindowlessControl::Item::innerBounds() const { return boundsOf(control_->extent()); }

namespace {

detail::WindowlessHost* hostOf(Container& parent) {
    SurfaceWidget* surfaceWidget = parent.surfaceWidget();
    if (!surfaceWidget) throw RuntimeError::invalidCall("questo contenitore non disegna linee e forme");
    return &surfaceWidget->windowless();
}

}  // namespace

WindowlessControl::WindowlessControl(Container& parent, bool visible, std::unique_ptr<Item> item)
    : item_(std::move(item)), visible_(visible) {
    item_->control_ = this;
    item_->host_ = hostOf(parent);
    item_->host_->add(item_.get());
}

WindowlessControl::~WindowlessControl() { item_->host_->remove(item_.get()); }

void WindowlessControl::setVisible(bool on) {
    if (on == visible_) return;
    visible_ = on;
    repaint(extent());
}

void WindowlessControl::startMoving() {
    moving_ = true;
    item_->host_->itemMoving(item_.get());
}

// Hidden since it moved, the item is gone from its old place only.
void WindowlessControl::settle() {
    if (!moving_) return;
    moving_ = false;
    if (pixelPlace() == paintedPlace_) return;
    repaint(paintedExtent_);
    if (visible_) repaint(extent());
}

// A line is cut into pieces that each reach kPiecePixels along its longer
// axis. Every pixel its pen sets is within the margin of some point of the
// line, and so inside the bounds of the piece that holds that point.
void WindowlessControl::repaint(const Extent& extent) const {
    const double reach = detail::logicalPixels(std::max(std::abs(extent.x2 - extent.x1), std::abs(extent.y2 - extent.y1)));
    const int pieces = extent.alongLine ? std::max(1, static_cast<int>(std::ceil(reach / kPiecePixels))) : 1;
    const auto at = [&extent, pieces](int i, double from, double to) { return from + (to - from) * i / pieces; };
    for (int i = 0; i < pieces; ++i) {
        const Extent piece{at(i, extent.x1, extent.x2), at(i, extent.y1, extent.y2), at(i + 1, extent.x1, extent.x2),
                           at(i + 1, extent.y1, extent.y2), extent.marginPx};
        item_->host_->repaint(detail::toQRect(Item::boundsOf(piece)));
    }
}

}  // namespace velorina
