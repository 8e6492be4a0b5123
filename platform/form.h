#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "control.h"
#include "core/design.h"
#include "core/mouse.h"
#include "core/time_of_day.h"
#include "surface.h"

namespace velorina {

// A screen's window: title, background, persistent drawing and the mouse
// events that reach its own background. Destroying it closes the window.
class Form : public Surface, public Container {
public:
    explicit Form(const FormDesign& design);
    ~Form();

    void setCaption(std::string_view text);
    void setMaximized(bool on) { maximized_ = on; }
    // Opens the window, maximised if the design or the Load handler says so.
    void show();
    // Takes the window off the screen; its controls stay.
    void hide();
    // Tells a screen reader of a change that only the pixels show, in the
    // program's language: the window's text, as an event with the text.
    void announce(std::string_view text);
    // What a screen reader calls the window, in place of its title, which a
    // screen may keep for other uses; and what it says of it besides.
    void setAccessibleName(std::string_view text);
    void setAccessibleDescription(std::string_view text);

    std::function<void(const MouseEvent&)> onMouseMove;
    std::function<void()> onUserClose;
    // The local date has changed, at midnight or because the clock was set:
    // from the date before to the date now.
    std::function<void(const Date& was, const Date& now)> onDateChange;

    SurfaceWidget* surfaceWidget() const override { return Surface::surfaceWidget(); }

protected:
    Twips reportedWidth() const override;
    Twips reportedHeight() const override;

private:
    Twips designWidth_, designHeight_;
    bool maximized_;
    bool shown_ = false;
};

}  // namespace velorina
