#pragma once

#include <functional>
#include <string>

#include "control.h"
#include "design.h"
#include "mouse.h"

namespace velorina {

namespace detail {
class ImageWidget;
}

// Shows one of the program's pictures, at its own size or stretched to the box.
class ImageBox : public Control {
public:
    using Design = ImageDesign;
    ImageBox(Container& parent, const ImageDesign& design);
    ~ImageBox();

    std::function<void(const MouseEvent&)> onMouseMove;
    std::function<void(const MouseEvent&)> onMouseDown;

private:
    friend class detail::ImageWidget;
    detail::ImageWidget* image_;
};

}  // namespace velorina
