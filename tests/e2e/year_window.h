#pragma once

// What every end-to-end test needs of the year screen, which is where the
// program starts: the pixel of a place in twips, and the window once it is
// maximised and painted.

#include <optional>
#include <string>
#include <vector>

#include "x_session.h"

namespace e2e {

int px(double twips);
// The device pixel of a place in twips at a scale factor: where Qt puts the
// logical pixel px(twips) on the screen.
int devicePx(double twips, double scale);

// Saves the window's client area into $VELORINA_SCREENSHOTS, when it is set.
void saveScreenshot(XSession& x, Window w, const std::string& name);

// Starts the program and waits for its year window to fill the work area and
// show its "estate" label's orange; nothing if it never does.
std::optional<Window> openYearWindow(XSession& x, const std::string& faketime = {},
                                     const std::vector<std::string>& env = {});
// The same for a program started already, with this long for its window to come, drawn at this scale factor.
std::optional<Window> waitForYearWindow(XSession& x, std::chrono::milliseconds deadline = 10s, double scale = 1);

}  // namespace e2e
