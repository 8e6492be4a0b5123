/*
 * Brings the year window to a state tests can rely on, found, then maximised, then painted, and
 * turns the layout's twips into the screen pixels they probe.
 */
#include "year_window.h"

#include <cmath>
#include <cstdlib>

namespace e2e {

int px(double twips) { return static_cast<int>(std::floor(twips / 15.0 + 0.5)); }

// Rounds to a whole logical pixel before scaling: 5332.5 twips is 355.5, so 356, and 712 at scale
// 2, not 711.
int devicePx(double twips, double scale) { return static_cast<int>(std::floor(px(twips) * scale + 0.5)); }

void saveScreenshot(XSession& x, Window w, const std::string& name) {
    // Without this variable nothing is captured.
    if (const char* dir = std::getenv("VELORINA_SCREENSHOTS"))
        x.capture(x.clientRect(w)).savePng(std::string(dir) + "/" + name);
}

std::optional<Window> openYearWindow(XSession& x, const std::string& faketime, const std::vector<std::string>& env) {
    x.startProgram(faketime, env);
    return waitForYearWindow(x);
}

// Each of the three waits gets the full deadline, so a failure can take about three times as long.
std::optional<Window> waitForYearWindow(XSession& x, std::chrono::milliseconds deadline, double scale) {
    const std::optional<Window> year = x.waitForWindow("Form1", deadline);
    if (!year) return std::nullopt;
    if (!x.waitFor([&] { return x.isMaximised(*year) && x.clientRect(*year).width == x.workArea().width; }, deadline))
        return std::nullopt;
    const Rect area = x.clientRect(*year);
    const int inside = static_cast<int>(4 * scale);
    if (!x.waitForPixel(area.x + devicePx(990, scale) + inside, area.y + devicePx(955, scale) + inside, 0xFF8000, deadline))
        return std::nullopt;
    return year;
}

}  // namespace e2e
