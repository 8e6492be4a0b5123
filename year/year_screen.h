#pragma once

#include <functional>
#include <memory>

#include "platform/core/mouse.h"
#include "platform/screen.h"
#include "year_design.h"

namespace velorina::year {

// Form1: the ring of 365 days round the Sun. Pointing at a day names it;
// pressing it shades that day's night across the window.
class YearScreen final : public Screen {
public:
    explicit YearScreen(std::function<void()> showClockScreen);
    ~YearScreen() override;

    // The loaded controls; null while the screen is unloaded.
    Form1Controls* ui() { return ui_.get(); }

    void formLoad() override;
    void formMouseMove(const MouseEvent& e);
    void image1MouseMove(Int16 index, const MouseEvent& e);
    void image1MouseDown(Int16 index, const MouseEvent& e);
    void command1Click();

private:
    void createControls() override;
    void destroyControls() override;
    Form& window() override { return ui_->form; }
    void nameForScreenReaders();

    std::function<void()> showClockScreen_;
    std::unique_ptr<Form1Controls> ui_;
};

}  // namespace velorina::year
