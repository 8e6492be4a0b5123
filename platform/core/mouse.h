#pragma once

#include "checked.h"
#include "twips.h"

namespace velorina {

// Button numbers: 1 left, 2 right, 4 middle, 0 any other. Shift state: 1 Shift,
// 2 Ctrl, 4 Alt, added together. x and y are twips in the control's own area.
struct MouseEvent {
    Int16 button;
    Int16 shift;
    Twips x = 0;
    Twips y = 0;
};

}  // namespace velorina
