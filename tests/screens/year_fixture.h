#pragma once

// The year screen on its own, unloaded after each test; tests that want it
// open show it themselves.

#include <gtest/gtest.h>

#include "screen_fixture.h"
#include "year/year_screen.h"

namespace testing_support {

class YearFixture : public ::testing::Test {
protected:
    void TearDown() override {
        screen.unload();
        settle();
    }
    velorina::year::Form1Controls& ui() { return *screen.ui(); }
    QWidget* window() { return windowOf(ui().form); }
    void showScreen() {
        screen.show();
        settle();
    }

    velorina::year::YearScreen screen{[] {}};
};

}  // namespace testing_support
