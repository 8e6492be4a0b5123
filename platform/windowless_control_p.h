#pragma once

// The part of a windowless control that its container's canvas paints and
// hands the mouse, for the platform's own sources and its tests.

#include "platform_internal.h"

#include "canvas/windowless_host.h"
#include "canvas/windowless_item.h"
#include "windowless_control.h"

namespace velorina {

// Each kind of control paints its item and, if it takes the mouse or has
// words for a screen reader, says so in an item of its own kind.
class WindowlessControl::Item : public detail::WindowlessItem {
public:
    detail::WindowlessHost& host() const { return *host_; }

private:
    friend class WindowlessControl;
    bool visibleItem() const override { return control_->visible_; }
    detail::PixelRect innerBounds() const override;
    void settle() override { control_->settle(); }

    static detail::PixelRect boundsOf(const Extent& e);

    WindowlessControl* control_ = nullptr;
    detail::WindowlessHost* host_ = nullptr;
};

}  // namespace velorina
