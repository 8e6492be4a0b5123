// Every task of both screens with the keyboard alone: the keys go through
// the X server as a person types them; titles and pixels are read from the
// X server, the date label through the accessibility bus, as a screen reader
// would read it to someone who cannot see it. CTest runs this under
// dbus-run-session.

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <set>

#include "atspi_client.h"
#include "clock_fixture.h"
#include "x_session.h"

using namespace e2e;

namespace {

constexpr unsigned kNight = 0x500055;
constexpr unsigned kBackground = 0xFFFFC0;

TEST(KeyboardOnlyE2E, EveryTaskOfBothScreensWithoutAMouse) {
    AtspiClient client;
    XSession x;
    // 22 December: the ring starts on day 91.
    auto year = openYearWindow(x, "@2026-12-22 10:30:15", {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1"});
    ASSERT_TRUE(year);
    Rect area = x.clientRect(*year);
    auto app = client.application("Velorina");
    ASSERT_TRUE(app);
    // The year window by its accessible name; its title is "Form1".
    constexpr const char* kYearWindowName = "Velorina: l'anno e le sue notti";
    auto form = client.window(*app, kYearWindowName);
    ASSERT_TRUE(form);
    std::optional<Accessible> label1;
    const std::set<std::string> seasons = {"primavera", "estate", "autunno", "inverno"};
    for (const Accessible& a : form->children())
        if (a.role() == ATSPI_ROLE_LABEL && !seasons.contains(a.name())) label1 = a;
    ASSERT_TRUE(label1);
    // Keys go to the window in front; each new window is waited for there.
    const auto inFront = [&](const char* title) {
        auto w = client.window(*app, title);
        return w && client.waitFor([&] { return w->has(ATSPI_STATE_ACTIVE); });
    };
    ASSERT_TRUE(inFront(kYearWindowName));
    const auto shows = [&](const char* title, const char* date) {
        return x.waitForTitle(*year, title) && client.waitFor([&] { return label1->name() == date; });
    };

    x.key("Tab");
    EXPECT_TRUE(shows("Velorina", "22 dicembre")) << "Tab does not reach the ring on today";
    x.key("Left");
    EXPECT_TRUE(shows("Solstizio invernale", "21 dicembre"));
    x.key("Return");
    const int y = area.y + area.height - 1;
    const int end = px(area.width * 15 / 2.0 + 1980);
    EXPECT_TRUE(x.waitForPixel(area.x + end - 1, y, kNight) && x.waitForPixel(area.x + end, y, kBackground));
    x.key("Home");
    EXPECT_TRUE(shows("Equinozio", "23 settembre"));
    x.key("End");
    EXPECT_TRUE(shows("Velorina", "22 settembre"));
    x.key("Right");
    EXPECT_TRUE(shows("Equinozio", "23 settembre")) << "Right from the last day goes round to the first";

    // Tab round to the button, Space for the clock screen.
    x.key("Tab");
    x.key("space");
    auto clock = x.waitForWindow("Orologio 24 ore");
    ASSERT_TRUE(clock);
    ASSERT_TRUE(x.waitFor([&] { return x.isMaximised(*clock); }));
    const Rect c = x.clientRect(*clock);
    const auto dial = [&](double dx, double dy) { return Point{c.x + dialPixel(dx, dy).x, c.y + dialPixel(dx, dy).y}; };
    const Point third = dial(0, -kRadius * 0.3);
    ASSERT_TRUE(x.waitForPixel(third.x, third.y, kDark));
    ASSERT_TRUE(inFront("Orologio 24 ore"));

    // The scroll bar has the focus; Tab goes on to the dial, Space opens the
    // credit box and Escape closes it.
    x.key("Tab");
    x.key("space");
    std::optional<Window> box;
    ASSERT_TRUE(x.waitFor([&] { return (box = x.openDialog()).has_value(); })) << "Space on the dial opened no box";
    x.key("Escape");
    EXPECT_TRUE(x.waitFor([&] { return !x.openDialog(); }));
    // Keys typed before the window is back in front would go nowhere: wait
    // until the dial has the focus again, as a screen reader hears it.
    auto clockWindow = client.window(*app, "Orologio 24 ore");
    ASSERT_TRUE(clockWindow);
    std::optional<Accessible> picLuna;
    for (const Accessible& a : clockWindow->children())
        if (a.role() == ATSPI_ROLE_CANVAS) picLuna = a;
    ASSERT_TRUE(picLuna);
    EXPECT_TRUE(client.waitFor([&] { return picLuna->has(ATSPI_STATE_FOCUSED); }));

    // Back to the scroll bar: End lights seven ninths, Home a quarter again.
    x.key("Tab", XK_Shift_L);
    x.key("End");
    EXPECT_TRUE(x.waitForPixel(third.x, third.y, kLight)) << "End on the scroll bar did not move the disc";
    x.key("Home");
    EXPECT_TRUE(x.waitForPixel(third.x, third.y, kDark));

    // Two Tabs to "Precedente", Enter back to the year screen, Ctrl+Q to end.
    x.key("Tab");
    x.key("Tab");
    x.key("Return");
    auto back = x.waitForWindow("Form1");
    ASSERT_TRUE(back);
    area = x.clientRect(*back);
    EXPECT_TRUE(x.waitForPixel(area.x + 1, area.y + area.height - 1, kBackground));
    ASSERT_TRUE(inFront(kYearWindowName));
    x.key("q", XK_Control_L);
    EXPECT_EQ(x.waitForExit(), 0);
}

}  // namespace
