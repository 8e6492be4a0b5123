#pragma once

namespace velorina {

namespace detail {
class Canvas;
}

// Something that holds controls: a form or a picture box. Controls are placed
// in twips from the top-left corner of its inner area.
class Container {
public:
    virtual ~Container() = default;
    // For the platform's own use: the canvas whose children the control
    // widgets become and which paints the line, shape and image controls, and
    // where its inner area starts within it, in logical pixels.
    virtual detail::Canvas* hostCanvas() const = 0;
    virtual int innerOffsetPx() const { return 0; }
};

}  // namespace velorina
