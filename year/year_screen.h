#pragma once

#include "platform/core/mouse.h"
#include "platform/screen.h"
#include "platform/services.h"
#include "year_design.h"

namespace velorina::year {

// Form1: the ring of 365 days round the Sun. Pointing at a day names it;
// pressing it shades that day's night across the window.
class YearScreen final : public ScreenOf<Form1Controls> {
public:
    explicit YearScreen(ScreenList& screens) : ScreenOf(screens) {}

    void formLoad() override;
    void formMouseMove(const MouseEvent& e);
    void formDateChange(const Date& was, const Date& now);
    void image1MouseMove(Int16 index, const MouseEvent& e);
    void image1MouseDown(Int16 index, const MouseEvent& e);
    void command1Click();

private:
    void bind(Form1Controls& ui) override;
};

}  // namespace velorina::year
