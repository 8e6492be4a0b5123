#pragma once

#include <functional>
#include <string>

#include "core/checked.h"
#include "control.h"
#include "core/design.h"

namespace velorina {

class ScrollBarWidget;

// A vertical scroll bar from Min at the top to Max at the bottom. Change comes
// after Value has changed by an arrow, the track, the keyboard, the release of
// the dragged thumb or a setting of Value; Scroll comes while the thumb is
// dragged, with Value already at the thumb's place.
class ScrollBar : public Control {
public:
    using Design = ScrollBarDesign;
    ScrollBar(Container& parent, const ScrollBarDesign& design);
    ~ScrollBar();

    Int16 min() const { return min_; }
    Int16 max() const { return max_; }
    Int16 smallChange() const { return smallChange_; }
    Int16 largeChange() const { return largeChange_; }
    Int16 value() const;
    // A value outside Min to Max is an invalid property value.
    void setValue(Int16 v);

    // What a screen reader says of a value, in the program's language: the
    // bar's description, told anew with every change of value.
    void setAccessibleValueText(std::function<std::string(Int16 value)> text);

    std::function<void()> onChange;
    std::function<void()> onScroll;

private:
    friend class ScrollBarWidget;
    void describeValue();

    ScrollBarWidget* bar_;
    std::function<std::string(Int16)> valueText_;
    Int16 min_, max_, smallChange_, largeChange_;
};

}  // namespace velorina
