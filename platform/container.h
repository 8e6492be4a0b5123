#pragma once

class QWidget;

namespace velorina {

namespace detail {
class Canvas;
}

// Something that holds controls: a form or a picture box. Controls are placed
// in twips from the top-left corner of its inner area.
class Container {
public:
    virtual ~Container() = default;
    // The widget that control widgets become children of, and where its inner
    // area starts within it, in logical pixels. For the platform's own use.
    virtual QWidget* hostWidget() const = 0;
    virtual int innerOffsetPx() const { return 0; }
    // The canvas that paints the container's line and shape controls; none if
    // it has no drawing of its own.
    virtual detail::Canvas* windowlessHost() const { return nullptr; }
};

}  // namespace velorina
