#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "control_array.h"
#include "image_box.h"

namespace velorina {

class ArrayFocusWidget;

// A control array of pictures as one stop of the Tab order, for those who
// work without a mouse. One element is the focused one: the arrow keys move
// it to the next or the previous shown element by index (Right and Down on,
// Left and Up back, round the ends), Home and End to the first and the last,
// Page Down and Page Up a page of 30 elements on or back. The element
// that gains the focus runs the array's MouseMove handler, Enter or Space its
// MouseDown handler with the left button, as the pointer would there. A
// press of the mouse on an element makes it the focused one, so the keys
// carry on from there. While the array has the focus and the keyboard is in
// use, a frame above everything shows the focused element.
//
// Screen readers find the shown elements as one list, each element at its
// place in it with a press action, which runs its MouseDown handler too; the
// focused element has the focused state, and the element pressed last the
// checked state, since what its press did shows.
class ArrayFocus {
public:
    explicit ArrayFocus(ControlArray<ImageBox>& array);
    ~ArrayFocus();
    ArrayFocus(const ArrayFocus&) = delete;
    ArrayFocus& operator=(const ArrayFocus&) = delete;

    // The element that is focused when the array takes the focus.
    void setFocusedIndex(Int16 index);
    std::optional<Int16> focusedIndex() const;
    // What a screen reader calls the list of the elements.
    void setAccessibleName(std::string_view text);

    ArrayFocusWidget& widget() const { return *widget_; }  // for the platform

private:
    ControlArray<ImageBox>& array_;
    ArrayFocusWidget* widget_;
};

}  // namespace velorina
