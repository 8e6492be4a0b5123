#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/design.h"
#include "core/mouse.h"
#include "windowless_control.h"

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
    void move(Twips left, Twips top) { place(left, top, width_, height_); }

    // What a screen reader says of the picture, in the program's language.
    void setAccessibleName(std::string_view text);
    void setAccessibleDescription(std::string_view text);

    std::function<void(const MouseEvent&)> onMouseMove;
    std::function<void(const MouseEvent&)> onMouseDown;

private:
    // What the container paints, hands the mouse and gives to screen readers.
    class Item;
    ImageBox(Container& parent, const ImageDesign& design, std::unique_ptr<Item> item);
    void place(Twips left, Twips top, Twips width, Twips height);
    Extent extent() const override;
    PixelPlace pixelPlace() const override;

    Item& d_;
    std::string picture_;
    bool stretch_;
    Twips left_ = 0, top_ = 0, width_ = 0, height_ = 0;
};

}  // namespace velorina
