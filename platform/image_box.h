#pragma once

#include <QRect>
#include <functional>
#include <string>
#include <string_view>

#include "design.h"
#include "mouse.h"
#include "windowless.h"

class QImage;

namespace velorina {

// Shows one of the program's pictures, at its own size or stretched to the
// box. It has no window of its own: its container paints it above the
// persistent drawing, as it does lines and shapes, and hands it the mouse
// events that land on it. A year's worth of them costs no more than its
// pictures.
class ImageBox : public WindowlessControl {
public:
    using Design = ImageDesign;
    ImageBox(Container& parent, const ImageDesign& design);
    ~ImageBox() override;

    Twips left() const { return left_; }
    Twips top() const { return top_; }
    Twips width() const { return width_; }
    Twips height() const { return height_; }
    void setLeft(Twips v) { place(v, top_, width_, height_); }
    void setTop(Twips v) { place(left_, v, width_, height_); }
    void setWidth(Twips v) { place(left_, top_, v, height_); }
    void setHeight(Twips v) { place(left_, top_, width_, v); }
    void move(Twips left, Twips top) { place(left, top, width_, height_); }

    // What a screen reader says of the picture, in the program's language.
    void setAccessibleName(std::string_view text);
    void setAccessibleDescription(std::string_view text);
    std::string accessibleName() const { return name_; }
    std::string accessibleDescription() const { return description_; }

    std::function<void(const MouseEvent&)> onMouseMove;
    std::function<void(const MouseEvent&)> onMouseDown;

    // For the platform and its tests: where the box shows, in logical pixels
    // of its window; whether the pointer at a point of the window reaches it,
    // with no control above it there; and what a screen reader finds of it.
    QRect windowRect() const;
    bool reachedAt(QPoint windowPoint) const;
    QAccessibleInterface* accessibleInterface() const { return accessible(); }

private:
    void place(Twips left, Twips top, Twips width, Twips height);
    void paint(QPainter& painter) const override;
    Extent extent() const override;
    PixelPlace pixelPlace() const override;
    bool takesMouseAt(QPoint inner) const override { return pixels_.contains(inner); }
    void mouse(detail::WindowlessItem::Mouse kind, const QMouseEvent* event, QPoint innerOrigin) override;
    QAccessibleInterface* accessible() const override;
    const QImage& shown(double devicePixelRatio) const;

    std::string picture_;
    bool stretch_;
    Twips left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    // The place as shown, in logical pixels of the container's inner area.
    QRect pixels_;
    std::string name_, description_;
    // The stretched picture, scaled once for each size and scale of the box.
    mutable const QImage* scaled_ = nullptr;
    mutable QSize scaledFor_;
    mutable double scaledAt_ = 0;
    // Made when a screen reader first asks, and kept in Qt's cache of
    // accessible interfaces until the box goes.
    mutable unsigned accessibleId_ = 0;  // a QAccessible::Id
};

}  // namespace velorina
