#pragma once

// What a windowless item painted, kept as a picture for as long as its place
// stays, so that a repaint that only passes over it costs a copy.

#include "platform_internal.h"
#include "windowless_item.h"

#include <QImage>
#include <QRect>
#include <QTransform>
#include <functional>
#include <optional>

namespace velorina::detail {

class ItemPainter;

class KeptPicture {
public:
    using Place = WindowlessItem::PixelPlace;
    using Draw = std::function<void(ItemPainter&)>;

    // Paints an item whose pixels follow from its place alone. `bounds` holds
    // every logical pixel that `draw` may set, from the painter's origin.
    // The first paint at a place draws straight through the painter, since an
    // item that has just moved, like a second hand, is likely to move again;
    // the next ones at that place draw it once into the picture and then only
    // copy it. The picture is kept at the painter's scale and position within
    // a device pixel, so that its pixels are the ones the painter would set.
    void paint(ItemPainter& painter, const Place& place, const QRect& bounds, const Draw& draw);

    bool kept() const { return !picture_.isNull(); }

private:
    std::optional<Place> place_;
    // The painter's device transform without its whole device pixels.
    QTransform fraction_;
    QImage picture_;
    // Where the picture's top-left device pixel lies under that transform.
    QPoint corner_;
};

}  // namespace velorina::detail
