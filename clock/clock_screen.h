#pragma once

#include "clock_design.h"
#include "platform/screen.h"
#include "platform/services.h"

namespace velorina::clock {

// Form2: the 24-hour clock. A dial with its marks and numerals, hands that
// follow the clock once a second with a digital readout, and a disc whose lit
// share the scroll bar chooses, from a winter's to a summer's day.
class ClockScreen final : public ScreenOf<Form2Controls> {
public:
    explicit ClockScreen(ScreenList& screens) : ScreenOf(screens) {}

    void formLoad() override;
    void picLunaClick();
    void timer1Timer();
    void formDateChange(const Date& was, const Date& now);
    void hScroll1Change();
    void hScroll1Scroll();
    void text1Change();
    void command1Click();

private:
    void bind(Form2Controls& ui) override;
    void drawDialMarks();
    void placeHourNumerals();
    void drawDiscFromText1();
};

}  // namespace velorina::clock
