#pragma once

#include <string_view>

#include "container.h"
#include "core/twips.h"

class QWidget;

namespace velorina {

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

    QWidget* widget() const { return widget_; }  // for the platform and its tests

protected:
    Control(Container& parent, Twips left, Twips top, Twips width, Twips height, bool visible);
    ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // Takes the widget, made a child of the container, and places it.
    void attach(QWidget* widget);
    void applyGeometry();
    // For controls that size themselves: take the widget's size as twips.
    void takeWidgetSize();
    Container& container() const { return parent_; }

private:
    Container& parent_;
    QWidget* widget_ = nullptr;
    Twips left_, top_, width_, height_;
    bool visible_;
};

namespace detail {

// Gives screen readers the roles of the widgets that the platform paints
// itself, which Qt alone would take for frames and empty areas. Run once, with
// the application.
void installAccessibleRoles();

// Marks a top-level window of the platform's as a window for screen readers,
// and takes the mark off before the window goes.
void markAccessibleWindow(QWidget* window, bool on);

}  // namespace detail

}  // namespace velorina
