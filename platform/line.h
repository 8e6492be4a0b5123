#pragma once

#include "core/color.h"
#include "core/design.h"
#include "windowless_control.h"

namespace velorina {

// A straight line drawn by its container above the persistent drawing, from
// (X1, Y1) to (X2, Y2) in the container's twips.
class Line : public WindowlessControl {
public:
    using Design = LineDesign;
    Line(Container& parent, const LineDesign& design);

    Twips x1() const { return x1_; }
    Twips y1() const { return y1_; }
    Twips x2() const { return x2_; }
    Twips y2() const { return y2_; }
    void setX1(Twips v);
    void setY1(Twips v);
    void setX2(Twips v);
    void setY2(Twips v);

private:
    class Item;
    Extent extent() const override;
    PixelPlace pixelPlace() const override;

    Twips x1_, y1_, x2_, y2_;
    Color borderColor_;
    int borderWidth_;
};

}  // namespace velorina
