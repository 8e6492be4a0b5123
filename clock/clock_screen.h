#pragma once

#include <functional>
#include <memory>

#include "clock_design.h"
#include "platform/screen.h"

namespace velorina::clock {

// Form2: the 24-hour clock. A dial with its marks and numerals, hands that
// follow the clock once a second with a digital readout, and a disc whose lit
// share the scroll bar chooses, from a winter's to a summer's day.
class ClockScreen final : public Screen {
public:
    explicit ClockScreen(std::function<void()> showYearScreen);
    ~ClockScreen() override;

    // The loaded controls; null while the screen is unloaded.
    Form2Controls* ui() { return ui_.get(); }

    void formLoad() override;
    void picLunaClick();
    void timer1Timer();
    void hScroll1Change();
    void hScroll1Scroll();
    void text1Change();
    void command1Click();

private:
    void createControls() override;
    void destroyControls() override;
    Form& window() override { return ui_->form; }

    void nameForScreenReaders();
    void drawDialMarks();
    void placeHourNumerals();
    void drawDiscFromText1();

    std::function<void()> showYearScreen_;
    std::unique_ptr<Form2Controls> ui_;
};

}  // namespace velorina::clock
