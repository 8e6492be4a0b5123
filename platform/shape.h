#pragma once

#include "core/color.h"
#include "core/design.h"
#include "windowless_control.h"

namespace velorina {

// A circle drawn by its container above the persistent drawing: the largest
// circle that fits its box, centred in it, with the border inside the box.
class Shape : public WindowlessControl {
public:
    using Design = ShapeDesign;
    Shape(Container& parent, const ShapeDesign& design);

    Twips left() const { return left_; }
    Twips top() const { return top_; }
    Twips width() const { return width_; }
    Twips height() const { return height_; }
    void setLeft(Twips v);
    void setTop(Twips v);

private:
    class Item;
    Extent extent() const override;
    PixelPlace pixelPlace() const override;

    Twips left_, top_, width_, height_;
    Color borderColor_;
    int borderWidth_;
    int fillStyle_;
    Color fillColor_;
};

}  // namespace velorina
