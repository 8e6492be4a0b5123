#include "windowless.h"

#include <algorithm>
#include <cmath>

#include "paint/surface_widget.h"
#include "windowless/windowless_host.h"
#include "core/error.h"
#include "core/pixels.h"

namespace velorina {

// The logical pixels of an extent, rounded outwards, with its pen's margin
// and one pixel more for the rounding of the ends.
detail::PixelRect WindowlessControl::boundsOf(const Extent& e) {
    using detail::logicalPixels;
    const int x0 = static_cast<int>(std::floor(logicalPixels(std::min(e.x1, e.x2)))) - e.marginPx - 1;
    const int y0 = static_cast<int>(std::floor(logicalPixels(std::min(e.y1, e.y2)))) - e.marginPx - 1;
    const int x1 = static_cast<int>(std::ceil(logicalPixels(std::max(e.x1, e.x2)))) + e.marginPx + 1;
    const int y1 = static_cast<int>(std::ceil(logicalPixels(std::max(e.y1, e.y2)))) + e.marginPx + 1;
    return detail::PixelRect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

namespace {

detail::WindowlessHost* hostOf(Container& parent) {
    detail::SurfaceWidget* surfaceWidget = parent.hostWidget();
    if (!surfaceWidget) throw RuntimeError::invalidCall("questo contenitore non disegna linee e forme");
    return &surfaceWidget->windowless();
}

}  // namespace

WindowlessControl::WindowlessControl(Container& parent, bool visible) : host_(hostOf(parent)), visible_(visible) {
    host_->add(this);
}

WindowlessControl::~WindowlessControl() { host_->remove(this); }

void WindowlessControl::setVisible(bool on) {
    if (on == visible_) return;
    visible_ = on;
    repaint(extent(), std::nullopt);
}

detail::PixelRect WindowlessControl::innerBounds() const { return boundsOf(extent()); }

void WindowlessControl::startMoving() {
    moving_ = true;
    host_->itemMoving(this);
}

// Hidden since it moved, the item is gone from its old place only.
void WindowlessControl::settle() {
    if (!moving_) return;
    moving_ = false;
    if (pixelPlace() == paintedPlace_) return;
    if (visible_)
        repaint(paintedExtent_, extent());
    else
        repaint(paintedExtent_, std::nullopt);
}

// A line is cut into pieces that each reach kPiecePixels along its longer
// axis. Every pixel its pen sets is within the margin of some point of the
// line, and so inside the bounds of the piece that holds that point.
//
// Where an item moves a little, as a hand does in a second, the pieces of its
// old and its new place that lie side by side are repainted as one: half the
// rectangles for Qt and the window system to handle, for a few more pixels.
void WindowlessControl::repaint(const Extent& before, const std::optional<Extent>& after) const {
    const auto piecesOf = [](const Extent& e) {
        const double reach = detail::logicalPixels(std::max(std::abs(e.x2 - e.x1), std::abs(e.y2 - e.y1)));
        return e.alongLine ? std::max(1, static_cast<int>(std::ceil(reach / kPiecePixels))) : 1;
    };
    const int pieces = std::max(piecesOf(before), after ? piecesOf(*after) : 0);
    const auto piece = [pieces](const Extent& e, int i) {
        const auto at = [pieces](int k, double from, double to) { return from + (to - from) * k / pieces; };
        return detail::toQRect(boundsOf(
            Extent{at(i, e.x1, e.x2), at(i, e.y1, e.y2), at(i + 1, e.x1, e.x2), at(i + 1, e.y1, e.y2), e.marginPx}));
    };
    for (int i = 0; i < pieces; ++i) {
        const QRect old = piece(before, i);
        if (!after) {
            host_->repaint(old);
            continue;
        }
        const QRect now = piece(*after, i);
        const QRect both = old | now;
        const auto area = [](const QRect& r) { return static_cast<long long>(r.width()) * r.height(); };
        if (area(both) * 2 <= (area(old) + area(now)) * 3) {
            host_->repaint(both);
        } else {
            host_->repaint(old);
            host_->repaint(now);
        }
    }
}

}  // namespace velorina
