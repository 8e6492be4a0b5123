#pragma once


#include <array>
#include <memory>

#include "control.h"
#include "core/twips.h"

namespace velorina {

// What line, shape and image controls share: the item that their container
// paints, and whether they show. Lines and shapes take no mouse events, so a
// click on one is a click on their container.
class WindowlessControl {
public:
    bool visible() const { return visible_; }
    void setVisible(bool on);

    // The platform's own part of the control: what its container paints,
    // hands the mouse and gives to screen readers (windowless_control_p.h).
    class Item;
    Item& item() const { return *item_; }

protected:
    // The item is the control's kind's own, made for it.
    WindowlessControl(Container& parent, bool visible, std::unique_ptr<Item> item);
    virtual ~WindowlessControl();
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
    using PixelPlace = std::array<int, 4>;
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
    void settle();
    void startMoving();
    void repaint(const Extent& extent) const;

    std::unique_ptr<Item> item_;
    bool visible_;
    // Whether the item has moved since it was last painted, and where it
    // was then.
    bool moving_ = false;
    Extent paintedExtent_{};
    PixelPlace paintedPlace_{};
};

}  // namespace velorina
