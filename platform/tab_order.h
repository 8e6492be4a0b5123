#pragma once

#include <initializer_list>

#include "array_focus.h"
#include "control.h"

namespace velorina {

// One stop of the Tab order: a control, or a control array of pictures.
class FocusStop {
public:
    FocusStop(Control* control) : control_(control) {}  // NOLINT: implicit, so that the order reads as a list
    FocusStop(ArrayFocus* array) : array_(array) {}     // NOLINT

private:
    friend class TabOrder;
    Control* control_ = nullptr;
    ArrayFocus* array_ = nullptr;
};

// The order in which Tab moves the focus among a form's controls. The first
// of them has the focus when the window opens.
class TabOrder {
public:
    TabOrder(std::initializer_list<FocusStop> order);
};

}  // namespace velorina
