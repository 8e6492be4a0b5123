#pragma once

#include <memory>
#include <string_view>

#include "core/twips.h"

namespace velorina {

// The platform's own parts of these classes; their definitions are in its
// rooms and sources.
class SurfaceWidget;
struct ControlWidget;

// Something that holds controls: a form or a picture box. Controls are placed
// in twips from the top-left corner of its inner area.
class Container {
public:
    virtual ~Container() = default;
    // For the platform's own use: the surface widget whose children the control
    // widgets become and which paints the line, shape and image controls, and
    // where its inner area starts within it, in logical pixels.
    virtual SurfaceWidget* surfaceWidget() const = 0;
    virtual int innerOffsetPx() const { return 0; }
};

// What every windowed control has: a place and size in its container's twips,
// kept exactly as set, and whether it shows. The widget follows, rounded to
// whole pixels.
class Control {
public:
    Twips left() const { return left_; }
    Twips top() const { return top_; }
    Twips width() const { return width_; }
    Twips height() const { return height_; }
    bool visible() const { return visible_; }
    void setLeft(Twips v);
    void setTop(Twips v);
    void move(Twips left, Twips top);
    void setVisible(bool on);

    // What a screen reader says of the control, in the program's language. Its
    // role comes from its kind: button, label, scroll bar, picture, drawing.
    void setAccessibleName(std::string_view text);
    void setAccessibleDescription(std::string_view text);
    // Leaves the control out of what a screen reader finds, for a heading
    // whose words the control it heads already says.
    void hideFromScreenReaders();

protected:
    Control(Container& parent, Twips left, Twips top, Twips width, Twips height, bool visible);
    ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    void applyGeometry();
    // For controls that size themselves: take the widget's size as twips.
    void takeWidgetSize();
    Container& container() const { return parent_; }

private:
    friend struct ControlWidget;
    Container& parent_;
    std::unique_ptr<ControlWidget> widget_;  // none until the control attaches it
    Twips left_, top_, width_, height_;
    bool visible_;
};

}  // namespace velorina
