#pragma once

// The widget behind an ArrayFocus.

#include "platform_internal.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

#include "canvas/surface_widget.h"
#include "control_array.h"
#include "events/events.h"
#include "access/event_repair.h"
#include "access/focus_indicator.h"
#include "image_box.h"
#include "canvas/windowless_host.h"
#include "windowless_control_p.h"

namespace velorina {

namespace detail {
// How far Page Down and Page Up move the focused element: about a month of days.
inline constexpr int kFocusPageStep = 30;
}

// The focus stop itself: a widget that takes the focus and the keys, and is
// the focused element's frame. It lies on the surface widget that paints the
// elements, and hears from the array of each press on one.
class ArrayFocusWidget : public detail::FocusIndicator, public detail::PressableItems {
public:
    ArrayFocusWidget(ControlArray<ImageBox>& array, SurfaceWidget& surfaceWidget)
        : FocusIndicator(&surfaceWidget, HoldsTheFocus::Itself), array_(&array), surfaceWidget_(surfaceWidget) {
        setFocusPolicy(Qt::TabFocus);
        // Screen readers hear of the focused element, in the list of them;
        // this widget is in no tree, and what Qt would say of it, nobody.
        detail::neverReport(this);
        surfaceWidget_.windowless().accessibility().addPressable(this);
    }
    ~ArrayFocusWidget() override { release(); }

    // The array goes with its screen; the widget goes later, as Qt allows.
    void release() {
        if (!array_) return;
        surfaceWidget_.windowless().accessibility().removePressable(this);
        array_ = nullptr;
    }

    std::optional<Int16> focused() const { return focused_; }
    void setFocused(Int16 index) {
        focused_ = index;
        placeFrame();
    }

    bool holds(const detail::WindowlessItem& item) const override { return indexOf(item).has_value(); }
    bool focused(const detail::WindowlessItem& item) const override { return hasFocus() && indexOf(item) == focused_; }
    bool pressedLast(const detail::WindowlessItem& item) const override {
        return pressed_.has_value() && indexOf(item) == pressed_;
    }
    void press(const detail::WindowlessItem& item) override {
        if (const auto index = indexOf(item)) pressElement(*index);
    }
    // A press on an element, by any means, makes it the focused one before
    // its handler runs.
    void pressedByPointer(const detail::WindowlessItem& item) override {
        if (const auto index = indexOf(item)) elementPressed(*index);
    }
    std::vector<const detail::WindowlessItem*> shownItems() const override {
        std::vector<const detail::WindowlessItem*> found;
        for (Int16 index : shownElements()) found.push_back(&(*array_)[index].item());
        return found;
    }
    QString listName() const override { return listName_; }
    const detail::WindowlessItem* focusedItem() const override {
        return hasFocus() && focused_ && shown(*focused_) ? &(*array_)[*focused_].item() : nullptr;
    }
    void setListName(const QString& name) { listName_ = name; }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        const auto elements = shownElements();
        const bool plain = (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (!array_ || elements.empty() || !plain) return FocusIndicator::keyPressEvent(e);
        if (detail::isPressKey(e)) {
            if (!e->isAutoRepeat() && focused_) pressElement(*focused_);
            return e->accept();
        }
        const int count = static_cast<int>(elements.size());
        const auto at = std::find(elements.begin(), elements.end(), focused_.value_or(elements.front()));
        const int here = at == elements.end() ? 0 : static_cast<int>(at - elements.begin());
        int to = here;
        switch (e->key()) {
            case Qt::Key_Right:
            case Qt::Key_Down: to = here + 1; break;
            case Qt::Key_Left:
            case Qt::Key_Up: to = here - 1; break;
            case Qt::Key_Home: to = 0; break;
            case Qt::Key_End: to = count - 1; break;
            case Qt::Key_PageDown: to = here + detail::kFocusPageStep; break;
            case Qt::Key_PageUp: to = here - detail::kFocusPageStep; break;
            default: return FocusIndicator::keyPressEvent(e);
        }
        e->accept();
        moveFocus(elements[static_cast<std::size_t>(((to % count) + count) % count)]);
    }

    // Taking the focus from the keyboard points at the focused element; a
    // window that comes back to the front only shows the frame again.
    void focusInEvent(QFocusEvent* e) override {
        FocusIndicator::focusInEvent(e);
        if (!array_) return;
        if (!focused_ || !shown(*focused_)) {
            const auto elements = shownElements();
            if (elements.empty()) return;
            focused_ = elements.front();
        }
        const bool fromKeys = e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
        if (fromKeys) moveFocus(*focused_);
        else placeFrame();
    }

private:
    void elementPressed(Int16 index) {
        if (!array_) return;
        setFocused(index);
        setPressed(index);
    }
    std::vector<Int16> shownElements() const {
        std::vector<Int16> found;
        if (!array_) return found;
        for (Int16 index : array_->indices())
            if ((*array_)[index].visible()) found.push_back(index);
        return found;
    }
    bool shown(Int16 index) const { return array_ && array_->contains(index) && (*array_)[index].visible(); }
    // Elements are only ever added, so a table as large as the array is whole.
    std::optional<Int16> indexOf(const detail::WindowlessItem& item) const {
        if (!array_) return std::nullopt;
        if (indexOfItem_.size() != array_->count()) {
            indexOfItem_.clear();
            for (Int16 index : array_->indices()) indexOfItem_.emplace(&(*array_)[index].item(), index);
        }
        const auto it = indexOfItem_.find(&item);
        if (it == indexOfItem_.end()) return std::nullopt;
        return it->second;
    }
    // Where the pointer would stand on the element: its middle, in its twips.
    MouseEvent at(ImageBox& box, Int16 button) const {
        return MouseEvent{.button = button, .shift = Int16(0), .x = box.width() / 2, .y = box.height() / 2};
    }

    void moveFocus(Int16 index) {
        setFocused(index);
        ImageBox& box = (*array_)[index];
        surfaceWidget_.windowless().accessibility().focusMoved(box.item());
        detail::dispatch<const MouseEvent&>(box.onMouseMove, at(box, Int16(0)));
    }
    void pressElement(Int16 index) {
        if (!shown(index)) return;
        setFocused(index);
        setPressed(index);
        ImageBox& box = (*array_)[index];
        detail::dispatch<const MouseEvent&>(box.onMouseDown, at(box, Int16(1)));
    }
    void setPressed(Int16 index) {
        const std::optional<Int16> before = std::exchange(pressed_, index);
        if (before == pressed_) return;
        if (before && shown(*before)) surfaceWidget_.windowless().accessibility().pressedChanged((*array_)[*before].item());
        surfaceWidget_.windowless().accessibility().pressedChanged((*array_)[index].item());
    }
    // The frame goes round the focused element, just outside it.
    void placeFrame() {
        QRect place;
        if (focused_ && shown(*focused_)) {
            const detail::PixelRect p = (*array_)[*focused_].item().innerPlace();
            place = QRect(p.x, p.y, p.width, p.height).translated(surfaceWidget_.contentsRect().topLeft());
        }
        setPlace(place);
        followFocus();
    }

    ControlArray<ImageBox>* array_;
    SurfaceWidget& surfaceWidget_;
    std::optional<Int16> focused_, pressed_;
    mutable std::unordered_map<const detail::WindowlessItem*, Int16> indexOfItem_;
    QString listName_;
};

}  // namespace velorina
