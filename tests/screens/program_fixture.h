#pragma once

// The program's two screens as main() makes them, opened on the year screen;
// whichever is loaded at the end of a test is unloaded.

#include <gtest/gtest.h>

#include "screen_fixture.h"
#include "screens.h"

namespace testing_support {

class ProgramFixture : public ::testing::Test {
protected:
    void SetUp() override {
        screens.yearScreen().show();
        settle();
    }
    void TearDown() override {
        screens.yearScreen().unload();
        screens.clockScreen().unload();
        settle();
    }

    velorina::Screens screens;
};

}  // namespace testing_support
