// The Windows build, from its zip, under Wine on the tests' own Xvfb and
// openbox: the same screens as on Linux, read back from the X server.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "clock_fixture.h"
#include "wine_prefix.h"
#include "x_session.h"
#include "year_window.h"

using namespace e2e;

namespace {

constexpr unsigned kNight = 0x500055;
constexpr unsigned kBackground = 0xFFFFC0;
constexpr unsigned kBorder = 0x000000;
constexpr Point kMarker90{697, 281};
constexpr const char* kTime = "@2026-12-22 10:30:15";
// Wine's first window in a new X session also starts Wine's desktop process.
constexpr auto kWindowDeadline = 60s;

// Places that the fonts and the button's style decide, in twips: the strip of
// the date and the upper season labels, the lower season labels, the button.
// The ring's markers and the Sun are everywhere else.
struct TwipsRect {
    double left, top, width, height;
};
constexpr TwipsRect kDrawnByFonts[] = {
    {0, 0, 1e6, 955 + 735}, {990, 6876, 2655, 735}, {7920, 6876, 2655, 735}, {5332.5, 7162.5, 1215, 495}};

bool drawnByFonts(int x, int y) {
    for (const TwipsRect& r : kDrawnByFonts)
        if (x >= px(r.left) - 1 && x <= px(r.left + r.width) + 1 && y >= px(r.top) - 1 && y <= px(r.top + r.height) + 1)
            return true;
    return false;
}

// Under Wine a window takes the first move of the pointer into it for its
// entry alone: the pointer goes on moving within the place, a pixel to and
// fro, until the title shows that the program saw it there.
bool pointAt(XSession& x, Window w, Point p, const std::string& title) {
    int step = 0;
    return x.waitFor([&] {
        x.movePointer(p.x + step++ % 2, p.y);
        return x.waitForTitle(w, title, 200ms);
    }, 10s);
}

// How long a click holds the button down: about as long as a person's.
constexpr auto kHold = 80ms;

class WindowsBuild : public ::testing::Test {
protected:
    std::optional<Window> openYear(XSession& session, const std::vector<std::string>& env = {}) {
        wine.newSession();
        session.startCommand(wine.program(), wine.environment(kTime, env));
        return waitForYearWindow(session, kWindowDeadline);
    }
    // The date's label: its top border, from its left end, as long as it is black.
    static int dateLabelWidth(XSession& session, Window w) {
        const Rect area = session.clientRect(w);
        const int top = px(120);
        const Screenshot row = session.capture(Rect{area.x, area.y + top, area.width, 1});
        int x = px(4845);
        while (x < row.width() && row.pixel(x, 0) == kBorder) ++x;
        return x - px(4845);
    }
    WinePrefix& wine = WinePrefix::instance();
};

TEST_F(WindowsBuild, YearWindowOpensMaximisedWithMarkersAndSunOnTheLinuxPixels) {
    Rect linuxArea;
    std::optional<Screenshot> linuxShot;
    {
        XSession onLinux;
        auto year = openYearWindow(onLinux, kTime);
        ASSERT_TRUE(year) << "the Linux build opened no year window";
        linuxArea = onLinux.clientRect(*year);
        linuxShot = onLinux.capture(linuxArea);
    }
    XSession x;
    auto year = openYear(x);
    ASSERT_TRUE(year) << "no year window, maximised and painted";
    EXPECT_EQ(x.title(*year), "Form1");
    EXPECT_TRUE(x.isMaximised(*year));
    const Rect area = x.clientRect(*year);
    ASSERT_EQ(area.width, linuxArea.width);
    ASSERT_EQ(area.height, linuxArea.height);
    saveScreenshot(x, *year, "windows-year-start.png");

    const Screenshot shot = x.capture(area);
    int differing = 0;
    std::string first;
    for (int py = 0; py < area.height; ++py)
        for (int pxl = 0; pxl < area.width; ++pxl)
            if (!drawnByFonts(pxl, py) && shot.pixel(pxl, py) != linuxShot->pixel(pxl, py) && differing++ == 0)
                first = std::to_string(pxl) + "," + std::to_string(py);
    EXPECT_EQ(differing, 0) << "pixels unlike the Linux build's, the first at " << first;
    x.closeWindow(*year);
    EXPECT_EQ(x.waitForExit(20s), 0);
}

TEST_F(WindowsBuild, PointPressClockCreditBoxAndClose) {
    XSession x;
    auto year = openYear(x);
    ASSERT_TRUE(year);
    const Rect area = x.clientRect(*year);

    x.movePointer(area.x + area.width - 5, area.y + area.height - 5);
    EXPECT_TRUE(pointAt(x, *year, Point{area.x + kMarker90.x, area.y + kMarker90.y}, "Solstizio invernale"));
    x.clickHeld(kHold);
    // The band of 21 December ends where it ends on Linux, on the bottom row, where no control lies.
    const int end = px(area.width * 15 / 2.0 + 1980);
    const int bottom = area.y + area.height - 1;
    EXPECT_TRUE(x.waitForPixel(area.x + end - 1, bottom, kNight));
    EXPECT_TRUE(x.waitForPixel(area.x + end, bottom, kBackground));
    EXPECT_TRUE(x.waitForPixel(area.x, bottom, kNight));

    x.movePointer(area.x + px(5332.5) + 40, area.y + px(7162.5) + 16);
    x.clickHeld(kHold);
    auto clock = x.waitForWindow("Orologio 24 ore", kWindowDeadline);
    ASSERT_TRUE(clock);
    ASSERT_TRUE(x.waitFor([&] { return x.isMaximised(*clock); }));
    const Rect c = x.clientRect(*clock);
    const Point hub{c.x + dialPixel(0, 0).x, c.y + dialPixel(0, 0).y};
    // Loaded and painted: the disc's dark top.
    ASSERT_TRUE(x.waitForPixel(hub.x, c.y + dialPixel(0, -kRadius / 2).y, kDark));
    saveScreenshot(x, *clock, "windows-clock.png");

    // The seconds readout: a new second three times over, each within a second and a half.
    const Rect seconds{c.x + kSecondsSpot.x, c.y + kSecondsSpot.y, kSecondsSpot.width, kSecondsSpot.height};
    Screenshot shown = x.capture(seconds);
    for (int tick = 0; tick < 3; ++tick) {
        EXPECT_TRUE(x.waitFor([&] {
            Screenshot now = x.capture(seconds);
            if (now == shown) return false;
            shown = std::move(now);
            return true;
        }, 1500ms)) << "the seconds readout stood still at tick " << tick;
    }

    // The credit box by key (the scroll bar has the focus; Tab goes on to the dial), then by a click on the dial.
    x.key("Tab");
    x.key("space");
    std::optional<Window> box;
    ASSERT_TRUE(x.waitFor([&] { return (box = x.openDialog()).has_value(); }, 20s)) << "Space on the dial opened no box";
    EXPECT_EQ(x.title(*box), "Velorina");
    x.key("Escape");
    ASSERT_TRUE(x.waitFor([&] { return !x.openDialog(); }));
    x.movePointer(hub.x, hub.y);
    x.clickHeld(kHold);
    ASSERT_TRUE(x.waitFor([&] { return (box = x.openDialog()).has_value(); }, 20s)) << "a click on the dial opened no box";
    EXPECT_EQ(x.title(*box), "Velorina");
    x.key("Return");
    ASSERT_TRUE(x.waitFor([&] { return !x.openDialog(); }));

    x.closeWindow(*clock);
    EXPECT_EQ(x.waitForExit(20s), 0);
}

TEST_F(WindowsBuild, VersionAndHelpAnswerOnTheConsole) {
    const WinePrefix::Result version = wine.run({wine.folder() + "/velorina.exe", "--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "velorina " VELORINA_PROJECT_VERSION "\n");
    const WinePrefix::Result help = wine.run({wine.folder() + "/velorina.exe", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Uso: velorina [OPZIONE...]\n", 0), 0u) << help.out;
    EXPECT_EQ(wine.run({wine.folder() + "/velorina.exe", "--bogus"}).status, 2);
}

// Wine gives Windows the Unix locale. The date's label sizes itself to the
// long date: as wide as the Linux build's in the same language (the same free
// fonts stand in for Windows' there), nearer to it than to the other's.
TEST_F(WindowsBuild, LongDateInTheUsersLocale) {
    const std::vector<std::string> english = {"LANG=en_US.UTF-8", "LC_ALL=en_US.UTF-8"};
    const auto linuxWidth = [](const std::vector<std::string>& env) {
        XSession onLinux;
        auto year = openYearWindow(onLinux, kTime, env);
        return year ? dateLabelWidth(onLinux, *year) : -1;
    };
    const auto windowsWidth = [&](const std::vector<std::string>& env, const char* picture) {
        XSession x;
        auto year = openYear(x, env);
        if (!year) return -1;
        saveScreenshot(x, *year, picture);
        const int width = dateLabelWidth(x, *year);
        x.closeWindow(*year);
        return x.waitForExit(20s) == 0 ? width : -1;
    };
    const int italianOnLinux = linuxWidth({}), englishOnLinux = linuxWidth(english);
    const int apart = std::abs(italianOnLinux - englishOnLinux);
    ASSERT_GT(apart, 8) << "the two dates are too alike to tell apart";
    const int italian = windowsWidth({}, "windows-year-italian.png");
    const int inEnglish = windowsWidth(english, "windows-year-english.png");
    EXPECT_LT(std::abs(italian - italianOnLinux) * 3, apart)
        << "Italian: " << italian << " px wide; on Linux " << italianOnLinux << ", in English " << englishOnLinux;
    EXPECT_LT(std::abs(inEnglish - englishOnLinux) * 3, apart)
        << "English: " << inEnglish << " px wide; on Linux " << englishOnLinux << ", in Italian " << italianOnLinux;
}

class WineEnvironment : public ::testing::Environment {
public:
    void SetUp() override { WinePrefix::instance(); }
    void TearDown() override { WinePrefix::instance().tearDown(); }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new WineEnvironment);
    return RUN_ALL_TESTS();
}
