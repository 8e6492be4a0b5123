#pragma once


#include "control.h"
#include "core/twips.h"
#include "windowless_item.h"

namespace velorina {

namespace detail {
class WindowlessHost;
}

// What line, shape and image controls share: a host that paints them, and
// whether they show. Lines and shapes take no mouse events, so a click on one
// is a click on their container.
class WindowlessControl : private detail::WindowlessItem {
public:
    bool visible() const { return visible_; }
    void setVisible(bool on);

    // For the platform and its tests: the item, and the host that paints it.
    const detail::WindowlessItem& item() const { return *this; }
    detail::WindowlessHost& host() const { return *host_; }

protected:
    WindowlessControl(Container& parent, bool visible);
    ~WindowlessControl() override;
    WindowlessControl(const WindowlessControl&) = delete;
    WindowlessControl& operator=(const WindowlessControl&) = delete;

    // The area the item covers, in its container's twips, from one end or
    // corner to the other, and how far its pen reaches beyond that, in
    // pixels. A line's area is the band along it, not its bounding box.
    struct Extent {
        double x1, y1, x2, y2;
        int marginPx;
        bool alongLine = false;
    };
    virtual Extent extent() const = 0;
    // Where the item is painted, in whole logical pixels: two items with the
    // same place paint the same pixels.
    using PixelPlace = detail::WindowlessItem::PixelPlace;
    virtual PixelPlace pixelPlace() const = 0;

    // Makes a change. Once the handler that makes it is done, what the item
    // covered before its first change and what it covers after its last are
    // repainted, not the rectangle that holds both, and not the places it
    // passed through: a hand set end by end repaints along its old and its
    // new place only, and a line along a chain of small rectangles. A change
    // within the same pixels, like that of a minute hand in most seconds,
    // repaints nothing.
    template <typename F>
    void change(F&& f) {
        if (!moving_) {
            paintedExtent_ = extent();
            paintedPlace_ = pixelPlace();
        }
        f();
        if (!visible_ || moving_ || pixelPlace() == paintedPlace_) return;
        startMoving();
    }

private:
    bool visibleItem() const override { return visible_; }
    detail::PixelRect innerBounds() const override;
    void settle() override;
    void startMoving();
    void repaint(const Extent& extent) const;
    static detail::PixelRect boundsOf(const Extent& e);
    // How far along a line one of the rectangles that repaint it reaches.
    static constexpr int kPiecePixels = 32;

    detail::WindowlessHost* host_;
    bool visible_;
    // Whether the item has moved since it was last painted, and where it
    // was then.
    bool moving_ = false;
    Extent paintedExtent_{};
    PixelPlace paintedPlace_{};
};

}  // namespace velorina
