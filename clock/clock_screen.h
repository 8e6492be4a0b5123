#pragma once

#include <functional>
#include <memory>

#include "clock_design.h"
#include "platform/screen.h"

namespace velorina::clock {

// Form2: the 24-hour clock.
class ClockScreen final : public Screen {
public:
    explicit ClockScreen(std::function<void()> showYearScreen);
    ~ClockScreen() override;

    // The loaded controls; null while the screen is unloaded.
    Form2Controls* ui() { return ui_.get(); }

    void formLoad() override;
    void command1Click();

private:
    void createControls() override;
    void destroyControls() override;
    Form& window() override { return ui_->form; }

    std::function<void()> showYearScreen_;
    std::unique_ptr<Form2Controls> ui_;
};

}  // namespace velorina::clock
