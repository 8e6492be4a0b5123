#include "clock_screen.h"

namespace velorina::clock {

ClockScreen::ClockScreen(std::function<void()> showYearScreen) : showYearScreen_(std::move(showYearScreen)) {}

ClockScreen::~ClockScreen() = default;

void ClockScreen::createControls() {
    ui_ = std::make_unique<Form2Controls>();
    ui_->Command1.onClick = [this] { command1Click(); };
}

void ClockScreen::destroyControls() { ui_.reset(); }

void ClockScreen::formLoad() { ui_->form.setMaximized(true); }

void ClockScreen::command1Click() {
    unload();
    showYearScreen_();
}

}  // namespace velorina::clock
