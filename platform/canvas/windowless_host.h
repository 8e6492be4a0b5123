#pragma once

// The windowless items of one surface widget, in painting order,
// and where the mouse goes among them.

#include "platform_internal.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

#include "canvas/windowless_accessible.h"
#include "canvas/kept_picture.h"
#include "windowless_item.h"

namespace velorina {
class SurfaceWidget;
}

namespace velorina::detail {

// The painter that items paint with.
class ItemPainter : public QPainter {
public:
    using QPainter::QPainter;
};

// A mouse event handed to an item; innerOrigin is where the inner area
// starts in the surface widget.
class ItemMouse {
public:
    ItemMouse(const QMouseEvent& event, QPoint innerOrigin) : event(event), innerOrigin(innerOrigin) {}
    const QMouseEvent& event;
    const QPoint innerOrigin;
};

inline QRect toQRect(const PixelRect& r) { return QRect(r.x, r.y, r.width, r.height); }

// Paints the windowless items of a surface widget above its drawing, finds them
// under the pointer, repaints them where they move, and gives them to screen
// readers.
class WindowlessHost {
public:
    explicit WindowlessHost(SurfaceWidget& surfaceWidget);
    WindowlessHost(const WindowlessHost&) = delete;
    WindowlessHost& operator=(const WindowlessHost&) = delete;

    void add(WindowlessItem* item);
    void remove(WindowlessItem* item);
    // In painting order: the last one lies on top.
    const std::vector<WindowlessItem*>& items() const { return items_; }

    // The topmost shown item that takes the mouse at a logical pixel of the
    // inner area, if any: the one hit test of the mouse and the screen reader.
    WindowlessItem* itemAt(QPoint inner) const;

    // While a button is held, every mouse event goes where the press went, as
    // it would for a widget: to that item, or to the surface widget's owner when none.
    // Where an event goes; none is the owner.
    WindowlessItem* mouseTarget(WindowlessItem::Mouse kind, Qt::MouseButtons held, QPoint inner);
    // The last button up ends the grab, once the release has gone where the
    // press went.
    void released(Qt::MouseButtons held) {
        if (held == Qt::NoButton) grab_.reset();
    }

    // An item that has moved is settled, and asks for its repaint, once the
    // handler that moves it is done: ahead of the repaint, which Qt posts at
    // a lower priority, or of a refresh.
    void itemMoving(WindowlessItem* item);
    void settleMoves();
    // Repaints an area given in inner logical pixels.
    void repaint(const QRect& inner);

    // Paints the shown items that reach into an area of the inner logical
    // pixels; the painter's origin is the inner top-left corner.
    void paint(ItemPainter& painter, const QRect& innerArea) const;
    // For tests: whether the items that look alike at the same place are
    // painted through kept pictures (they are unless told otherwise).
    void setKeepingPictures(bool on) {
        keepingPictures_ = on;
        kept_.clear();
    }
    std::size_t keptPictures() const {
        return static_cast<std::size_t>(std::count_if(kept_.begin(), kept_.end(), [](const auto& k) { return k.second.kept(); }));
    }

    SurfaceWidget& surfaceWidget() const { return surfaceWidget_; }
    WindowlessAccessibility& accessibility() { return accessibility_; }
    const WindowlessAccessibility& accessibility() const { return accessibility_; }

private:
    SurfaceWidget& surfaceWidget_;
    std::vector<WindowlessItem*> items_;
    std::vector<WindowlessItem*> moving_;
    std::optional<WindowlessItem*> grab_;
    // What the items being settled asked to repaint, until they all have.
    bool settling_ = false;
    std::vector<QRect> settled_;
    WindowlessAccessibility accessibility_;
    bool keepingPictures_ = true;
    mutable std::unordered_map<const WindowlessItem*, KeptPicture> kept_;
};

}  // namespace velorina::detail
