/*
 * A push button control whose clicks run onClick; its Qt widget calls back through an owner
 * pointer that the destructor clears first.
 */
#pragma once

#include <functional>
#include <string>

#include "control.h"
#include "core/design.h"

namespace velorina {

namespace detail {
class ButtonWidget;
}

class CommandButton : public Control {
public:
    using Design = ButtonDesign;
    CommandButton(Container& parent, const ButtonDesign& design);
    ~CommandButton();


    std::function<void()> onClick;

private:
    friend class detail::ButtonWidget;
    detail::ButtonWidget* button_;
};

}  // namespace velorina
