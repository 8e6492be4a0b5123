#pragma once

// The year screen under the real screen reader: what every Orca test starts
// from, and what it asks of Orca's log and of the program.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "day_names.h"
#include "orca_session.h"
#include "x_session.h"
#include "year_window.h"

namespace e2e {

// 22 December: the ring starts on day 91.
inline constexpr const char* kOrcaToday = "@2026-12-22 10:30:15";

struct OrcaSetting {
    int screenWidth = 1280, screenHeight = 800;
    // Qt's scale factor for the program; 1 leaves it unset.
    double scale = 1;
    bool mouseReview = false;
    // Orca's laptop layout: Caps Lock is its modifier.
    bool laptopLayout = false;
};

class OrcaFixture : public ::testing::Test {
protected:
    explicit OrcaFixture(OrcaSetting setting = {});
    void SetUp() override;
    void TearDown() override;

    // Presses the key (with a modifier, if given) and waits until Orca says
    // these texts, in this order.
    ::testing::AssertionResult says(const char* key, const std::vector<std::string>& texts, unsigned modifier = 0);
    ::testing::AssertionResult said(const std::vector<std::string>& texts);
    // What the program wrote on its standard error.
    std::string programErrors() const;
    // Qt's word that a key went to the program because the screen reader
    // did not answer in time.
    int keysLeaked() const;
    // The window as the user sees it.
    Screenshot looks() { return x.capture(area); }

    const OrcaSetting setting;
    XSession x;
    OrcaSession orca;
    Window year = 0;
    Rect area;
    const std::vector<std::string> days = dayNames();
};

}  // namespace e2e
