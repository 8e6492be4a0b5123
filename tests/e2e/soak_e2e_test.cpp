#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "x_session.h"
#include "year_window.h"

using namespace e2e;

namespace {

constexpr unsigned kNight = 0x500055;

// The two buttons, at their places in each screen's inner area.
Point yearButton() { return Point{px(5332.5) + 40, px(7162.5) + 16}; }
Point clockButton() { return Point{px(9360) + 50, px(7560) + 8}; }

class Driver {
public:
    explicit Driver(XSession& x) : x_(x) {}

    // Whichever screen is showing: its window and which one it is.
    bool current(Window& w, bool& onClock) {
        if (auto clock = x_.waitForWindow("Orologio 24 ore", 0s)) {
            w = *clock, onClock = true;
            return true;
        }
        for (Window c : x_.clientWindows())
            if (!x_.isDialog(c) && x_.viewable(c)) {
                w = c, onClock = false;
                return true;
            }
        return false;
    }

    // Closes a credit box, if one is open; true if there was one.
    bool closeDialogs() {
        bool any = false;
        for (Window c : x_.clientWindows())
            if (x_.isDialog(c) && x_.viewable(c)) {
                x_.closeWindow(c);
                x_.waitFor([&] { return !x_.viewable(c); }, 5s);
                any = true;
            }
        return any;
    }

    // A turn of the wheel over a title bar shades the window, a click on its
    // button minimises it, a turn over the desktop goes to another desktop:
    // bring it back, as a person would.
    bool bringBack(Window& w, bool& onClock) {
        for (Window c : x_.clientWindows())
            if (!x_.isDialog(c)) x_.restoreMaximised(c);
        return x_.waitFor([&] { return current(w, onClock); }, 5s);
    }

    std::optional<Window> switchTo(const char* title, Window from, Point button) {
        const Rect r = x_.clientRect(from);
        x_.movePointer(r.x + button.x, r.y + button.y);
        x_.click();
        return x_.waitForWindow(title, 10s);
    }

private:
    XSession& x_;
};

TEST(Soak, FiveHundredSwitchesLeaveTheScreensAsAtStartAndMemoryFlat) {
    XSession x;
    x.startProgram();
    auto year = x.waitForWindow("Form1");
    ASSERT_TRUE(year);
    Window w = *year;
    Driver driver(x);
    // Each figure is the least resident size over the 50 switches before it
    // (the last 100 at the end), so that the drawings of a switch still in
    // flight do not count, nor a few megabytes that the heap sometimes holds
    // for a while before it hands them back. A leak grows with the switches
    // and shows in the least size as in any other.
    long afterFirst100 = LONG_MAX, afterLast400 = LONG_MAX;
    for (int i = 1; i <= 500; ++i) {
        const bool toClock = i % 2 == 1;
        const char* title = toClock ? "Orologio 24 ore" : "Form1";
        const auto next = driver.switchTo(title, w, toClock ? yearButton() : clockButton());
        ASSERT_TRUE(next) << "switch " << i;
        w = *next;
        if (i > 50 && i <= 100) afterFirst100 = std::min(afterFirst100, residentKiB(x.programPid()));
        if (i > 400) afterLast400 = std::min(afterLast400, residentKiB(x.programPid()));
    }
    std::printf("resident memory: %ld KiB after 100 switches, %ld KiB after 500\n", afterFirst100, afterLast400);
    ::testing::Test::RecordProperty("rss_after_100_kib", std::to_string(afterFirst100));
    ::testing::Test::RecordProperty("rss_after_500_kib", std::to_string(afterLast400));
    EXPECT_LE(afterLast400 - afterFirst100, 2048);

    // As at start: the title, and a press still shades.
    const Rect area = x.clientRect(w);
    EXPECT_EQ(x.title(w), "Form1");
    EXPECT_TRUE(x.isMaximised(w));
    x.movePointer(area.x + 400, area.y + 150);
    EXPECT_TRUE(x.waitForTitle(w, "Equinozio"));
    x.press(1);
    EXPECT_TRUE(x.waitForPixel(area.x + 2, area.y + area.height - 1, kNight));
    x.closeWindow(w);
    EXPECT_EQ(x.waitForExit(), 0);
}

TEST(Monkey, FiveThousandRandomEventsLeaveTheProgramAnswering) {
    const char* given = std::getenv("VELORINA_MONKEY_SEED");
    const unsigned seed = given ? static_cast<unsigned>(std::strtoul(given, nullptr, 10)) : std::random_device{}();
    std::printf("monkey seed %u (set VELORINA_MONKEY_SEED to repeat)\n", seed);
    std::fflush(stdout);  // a run that times out still tells its seed
    SCOPED_TRACE("monkey seed " + std::to_string(seed));
    std::mt19937 random(seed);

    XSession x;
    x.startProgram();
    ASSERT_TRUE(x.waitForWindow("Form1"));
    Driver driver(x);
    const char* keys[] = {"Tab", "Return", "space", "Up", "Down", "Left", "Right", "Prior", "Next",
                          "Home", "End", "Escape", "a", "1", "F1"};
    const unsigned modifiers[] = {0, 0, 0, XK_Shift_L, XK_Control_L, XK_Alt_L};
    const unsigned buttons[] = {1, 1, 1, 2, 3, 8, 9};

    for (int event = 0; event < 5000; ++event) {
        if (event % 50 == 0) driver.closeDialogs();
        Window w;
        bool onClock;
        if (!driver.current(w, onClock)) {
            ASSERT_TRUE(x.programRunning()) << "the program ended after event " << event;
            driver.bringBack(w, onClock);
            continue;
        }
        const Rect r = x.clientRect(w);
        std::uniform_int_distribution<int> ax(0, std::max(1, r.width - 1)), ay(0, std::max(1, r.height - 1));
        const int kind = std::uniform_int_distribution<int>(0, 99)(random);
        if (kind < 55) {
            x.movePointer(r.x + ax(random), r.y + ay(random));
        } else if (kind < 80) {
            x.press(buttons[random() % std::size(buttons)], modifiers[random() % std::size(modifiers)]);
        } else if (kind < 88) {
            x.drag(r.x + ax(random), r.y + ay(random), r.x + ax(random), r.y + ay(random));
        } else if (kind < 94) {
            x.press(random() % 2 ? 4 : 5);  // the wheel
        } else {
            x.key(keys[random() % std::size(keys)]);
        }
        ASSERT_TRUE(x.programRunning()) << "the program ended at event " << event;
    }

    // Back to the year screen, then it must still answer. Clicks still queued
    // in the program may open the credit box again, so close it as often as
    // it comes. Enter on a button shows it pressed for a moment before it
    // clicks, so a switch that the monkey asked for can still be on its way
    // after the year screen was found, and take it away again before it has
    // answered: it is then found again.
    Window w = None;
    bool onClock = true;
    Rect area{};
    bool answered = false;
    for (int found = 0; found < 3; ++found) {
        for (int attempt = 0; attempt < 10; ++attempt) {
            while (driver.closeDialogs()) {}
            if (!driver.current(w, onClock) && !driver.bringBack(w, onClock)) continue;
            if (!onClock) break;
            driver.switchTo("Form1", w, clockButton());
        }
        ASSERT_TRUE(x.programRunning());
        ASSERT_FALSE(onClock) << "could not get back to the year screen";
        x.restoreMaximised(w);
        area = x.clientRect(w);
        x.movePointer(area.x + 400, area.y + 150);
        const bool titled = x.waitForTitle(w, "Equinozio");
        if (titled) x.press(1);
        answered = titled && x.waitForPixel(area.x + 2, area.y + area.height - 1, kNight);
        if (answered) break;
        Window now;
        bool nowOnClock;
        ASSERT_TRUE(driver.current(now, nowOnClock) && now != w)
            << (titled ? "a press on the year screen shaded no night" : "the year screen's title did not follow the pointer");
    }
    EXPECT_TRUE(answered) << "the year screen was taken away each time it was found";
    // So too after its window was closed, which the switch had already taken
    // away: the window that then shows is closed in turn. A window still
    // there after its own close fails.
    std::optional<int> status;
    for (int closes = 0; closes < 3 && !status; ++closes) {
        x.closeWindow(w);
        Window next = w;
        x.waitFor([&] { return (status = x.waitForExit(0ms)) || (driver.current(next, onClock) && next != w); }, 10s);
        ASSERT_TRUE(status || next != w) << "10 s after its window was closed the program has neither ended nor shown another";
        w = next;
    }
    EXPECT_EQ(status, 0);
}

}  // namespace
