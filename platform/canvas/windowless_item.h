#pragma once

// What a surface widget asks of the things it draws itself above its
// persistent drawing.

#include "platform_internal.h"

#include <array>
#include <optional>
#include <string>

#include "core/pixels.h"

namespace velorina::detail {

class ItemPainter;
class ItemMouse;

// What a screen reader says of an item.
struct ItemTexts {
    std::string name, description;
};

// The line, shape and image controls, which have no window of their own.
class WindowlessItem {
public:
    enum class Mouse { Move, Down, Up };
    // Where an item lies, in the pixels its paint depends on.
    using PixelPlace = std::array<int, 4>;

    virtual ~WindowlessItem() = default;
    // The painter's origin is the inner top-left corner, in logical pixels.
    virtual void paint(ItemPainter& painter) const = 0;
    virtual bool visibleItem() const = 0;
    // Every logical pixel that paint() may touch, from the inner top-left corner.
    virtual PixelRect innerBounds() const = 0;
    // For an item whose pixels follow from its place alone, that place: while
    // it stays, what the item painted last is shown again.
    virtual std::optional<PixelPlace> lookingAlikeAt() const { return std::nullopt; }
    // Where the item shows, for a screen reader: its picture's place.
    virtual PixelRect innerPlace() const { return innerBounds(); }
    // Whether the item takes the mouse at a logical pixel of the inner area.
    // Lines and shapes never do: the mouse goes through them to what is below.
    virtual bool takesMouseAt(int x, int y) const {
        (void)x, (void)y;
        return false;
    }
    virtual void mouse(Mouse kind, const ItemMouse& event) { (void)kind, (void)event; }
    // What a screen reader finds of the item; nothing of lines and shapes.
    virtual const ItemTexts* texts() const { return nullptr; }
    // Repaints what the item's moves since it was last settled changed.
    virtual void settle() {}
};

}  // namespace velorina::detail
