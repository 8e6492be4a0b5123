#pragma once

#include "container.h"
#include "twips.h"

class QPainter;

namespace velorina {

namespace detail {

class Canvas;

// Something drawn by a canvas itself above its persistent drawing: the line
// and shape controls, which have no window of their own.
class WindowlessItem {
public:
    virtual ~WindowlessItem() = default;
    // The painter's origin is the inner top-left corner, in logical pixels.
    virtual void paint(QPainter& painter, double pixelsPerTwip) const = 0;
    virtual bool visibleItem() const = 0;
};

}  // namespace detail

// What line and shape controls share: a host that paints them, and whether
// they show. They take no mouse events, so a click on one is a click on
// their container.
class WindowlessControl : private detail::WindowlessItem {
public:
    bool visible() const { return visible_; }
    void setVisible(bool on);

protected:
    WindowlessControl(Container& parent, bool visible);
    ~WindowlessControl() override;
    WindowlessControl(const WindowlessControl&) = delete;
    WindowlessControl& operator=(const WindowlessControl&) = delete;

    // The area the item covers, in its container's twips, and how far its
    // pen reaches beyond that, in pixels.
    struct Extent {
        double left, top, right, bottom;
        int marginPx;
    };
    virtual Extent extent() const = 0;

    // Makes a change and repaints what the item covered before and after it.
    template <typename F>
    void change(F&& f) {
        const Extent before = extent();
        f();
        repaint(before);
    }

private:
    bool visibleItem() const override { return visible_; }
    void repaint(const Extent& before) const;

    detail::Canvas* host_;
    bool visible_;
};

}  // namespace velorina
