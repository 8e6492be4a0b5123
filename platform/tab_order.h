#pragma once

#include <initializer_list>

#include "control.h"

namespace velorina {

// The order in which Tab moves the focus among a form's controls. The first
// of them has the focus when the window opens.
class TabOrder {
public:
    TabOrder(std::initializer_list<Control*> order);
};

}  // namespace velorina
