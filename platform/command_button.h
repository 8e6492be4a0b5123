/*
 * A push button control that passes its widget's clicks to onClick; its destructor detaches the
 * widget, which can outlive it.
 */
#pragma once

#include <functional>
#include <string>

#include "control.h"
#include "core/design.h"

namespace velorina {

class ButtonWidget;

class CommandButton : public Control {
public:
    using Design = ButtonDesign;
    CommandButton(Container& parent, const ButtonDesign& design);
    ~CommandButton();


    std::function<void()> onClick;

private:
    friend class ButtonWidget;
    ButtonWidget* button_;
};

}  // namespace velorina
