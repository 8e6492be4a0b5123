#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "control.h"
#include "core/design.h"
#include "core/mouse.h"

namespace velorina {

class LabelWidget;

class Label : public Control {
public:
    using Design = LabelDesign;
    Label(Container& parent, const LabelDesign& design);
    ~Label();

    const std::string& caption() const { return caption_; }
    // A new text raises Change before this returns; the same text does nothing.
    void setCaption(std::string_view text);
    // Repaints the label at once.
    void refresh();
    // A screen reader reads the caption after this heading, "Ore: 10", and
    // follows the caption as it changes.
    void setAccessibleHeading(std::string_view heading);

    std::function<void()> onChange;

private:
    void fitToText();
    void nameAfterHeading();

    LabelWidget* label_;
    std::string caption_;
    std::string heading_;
    bool autoSize_;
};

}  // namespace velorina
