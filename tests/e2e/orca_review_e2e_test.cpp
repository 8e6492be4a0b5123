// Orca's own commands and its mouse review on both screens: Orca's keys
// never reach the program, whatever Orca is busy with, and what the pointer
// is on Orca names as the program itself does, at a scale factor of 2 too.

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <cmath>
#include <optional>
#include <regex>

#include "orca_fixture.h"
#include "year/year_geometry.h"

using namespace e2e;

namespace {

class OrcaE2EKeys : public OrcaFixture {};

// Mouse review on, the screen twice as fine.
class OrcaE2EAtScale2 : public OrcaFixture {
protected:
    OrcaE2EAtScale2() : OrcaFixture({.screenWidth = 2560, .screenHeight = 1600, .scale = 2, .mouseReview = true}) {}
};

bool namesADay(const std::string& text) {
    return std::regex_search(text, std::regex("[0-9]+ (gennaio|febbraio|marzo|aprile|maggio|giugno|luglio|agosto|"
                                              "settembre|ottobre|novembre|dicembre)"));
}

// An Orca command on the ring: its keys, pressed one after the other at
// once, and something Orca says for it.
struct Command {
    const char* what;
    std::vector<const char*> keys;
    std::vector<std::string> says;
};

// Where am I, once and twice; flat review by line, word and character;
// say all. Each on the ring's day, 22 December.
const std::vector<Command> kRingCommands = {
    {"where am I", {"KP_Enter"}, {"22 dicembre", "91 di 365"}},
    {"where am I, in detail", {"KP_Enter", "KP_Enter"}, {"22 dicembre", "91 di 365"}},
    {"flat review: this line", {"KP_Up"}, {}},
    {"flat review: the line before", {"KP_Home"}, {}},
    {"flat review: the line after", {"KP_Page_Up"}, {}},
    {"flat review: the word before", {"KP_Left"}, {}},
    {"flat review: this word", {"KP_Begin"}, {}},
    {"flat review: the word after", {"KP_Right"}, {}},
    {"flat review: the character before", {"KP_End"}, {}},
    {"flat review: this character", {"KP_Down"}, {}},
    {"flat review: the character after", {"KP_Page_Down"}, {}},
    {"say all", {"KP_Add"}, {}},
};

TEST_F(OrcaE2EKeys, OrcasOwnCommandsOnTheRingLeaveTheProgramAsItWas) {
    ASSERT_TRUE(said({"Orologio 24 ore pulsante"}));
    ASSERT_TRUE(says("Tab", {"22 dicembre"}));
    ASSERT_TRUE(x.waitFor([&] { return looks() == looks(); })) << "the window never stood still";
    const Screenshot before = looks();
    for (const Command& c : kRingCommands) {
        SCOPED_TRACE(c.what);
        orca.mark();
        for (const char* key : c.keys) x.key(key);
        if (c.says.empty()) EXPECT_TRUE(x.waitFor([&] { return !orca.utterancesSinceMark().empty(); }, 60s));
        else EXPECT_TRUE(said(c.says));
        EXPECT_FALSE(orca.saidSinceMark("Notte del")) << "the day was pressed; Orca said:\n" << orca.saidSinceMark();
        EXPECT_TRUE(looks() == before) << "the window changed";
        EXPECT_EQ(x.title(year), "Form1");
    }
    // Out of flat review, the ring is where it was: the next day is the 23rd.
    EXPECT_TRUE(says("Right", {"23 dicembre"}));
    EXPECT_FALSE(keyLeaked()) << programErrors();
}

// Review keys pressed while Orca still speaks of the last: each is Orca's,
// however busy it is.
TEST_F(OrcaE2EKeys, ReviewKeysWhileOrcaIsBusyStayOrcas) {
    ASSERT_TRUE(said({"Orologio 24 ore pulsante"}));
    ASSERT_TRUE(says("Tab", {"22 dicembre"}));
    ASSERT_TRUE(x.waitFor([&] { return looks() == looks(); })) << "the window never stood still";
    const Screenshot before = looks();
    orca.mark();
    for (const char* key : {"KP_Enter", "KP_Up", "KP_Home", "KP_Page_Up", "KP_Up", "KP_Enter", "KP_Enter", "KP_Add"})
        x.key(key);
    EXPECT_TRUE(x.waitFor([&] { return !orca.utterancesSinceMark().empty(); }, 60s));
    EXPECT_TRUE(says("Right", {"23 dicembre"})) << "the ring moved under Orca's keys";
    EXPECT_FALSE(orca.saidSinceMark("Notte del"));
    EXPECT_FALSE(keyLeaked()) << programErrors();
    EXPECT_FALSE(orca.saidSinceMark("24 agosto"));
    (void)before;
}

// Each day's marker at scale 2, in the screen's own pixels: its design box
// at the ring's angle, as the year screen lays it out for its designed size.
struct Box {
    int x, y, width, height;
    bool holds(int px, int py) const { return px >= x && py >= y && px < x + width && py < y + height; }
};

std::vector<Box> markerBoxes(const Rect& area, int scale) {
    using namespace velorina::year;
    const double W = 11880, H = 8595;
    const float Rx = static_cast<float>(W / 8.0 * 3), Ry = static_cast<float>(H / 8.0 * 2);
    std::vector<Box> boxes;
    double a = 0;
    for (int n = 1; n <= 365; ++n, a += kRingStep) {
        const Place p = ringPlace(static_cast<float>(W), static_cast<float>(H), Rx, Ry, a);
        boxes.push_back(Box{area.x + scale * static_cast<int>(std::lround(p.left / 15)),
                            area.y + scale * static_cast<int>(std::lround(p.top / 15)), scale * 8, scale * 32});
    }
    return boxes;
}

// The pixel of day n's marker nearest the middle of what no later marker
// covers: the later ones lie above it.
std::optional<std::pair<int, int>> visibleMiddle(const std::vector<Box>& boxes, std::size_t n) {
    const Box& b = boxes[n];
    std::vector<std::pair<int, int>> shown;
    for (int y = b.y; y < b.y + b.height; ++y)
        for (int x = b.x; x < b.x + b.width; ++x) {
            bool covered = false;
            for (std::size_t m = n + 1; m < boxes.size() && !covered; ++m) covered = boxes[m].holds(x, y);
            if (!covered) shown.emplace_back(x, y);
        }
    if (shown.empty()) return std::nullopt;
    double cx = 0, cy = 0;
    for (const auto& [x, y] : shown) cx += x, cy += y;
    cx /= static_cast<double>(shown.size());
    cy /= static_cast<double>(shown.size());
    return *std::min_element(shown.begin(), shown.end(), [&](const auto& p, const auto& q) {
        return std::hypot(p.first - cx, p.second - cy) < std::hypot(q.first - cx, q.second - cy);
    });
}

// What Label1 says once the pointer is on a day: the program's own text in
// the name-change event that Orca logs, "... [label | old] ... (0, 0, new)".
std::optional<std::string> labelSaid(OrcaSession& orca) {
    static const std::regex change(R"(object:property-change:accessible-name for \[label \| [^\]]*\] in .*\(0, 0, (.*)\)$)");
    std::optional<std::string> last;
    for (const std::string& line : orca.linesSinceMark()) {
        std::smatch m;
        if (std::regex_search(line, m, change) && namesADay(m[1])) last = m[1];
    }
    return last;
}

std::optional<std::string> dayOrcaSaid(OrcaSession& orca) {
    for (const Utterance& u : orca.utterancesSinceMark()) {
        std::smatch m;
        static const std::regex day("[0-9]+ [a-z]+");
        if (namesADay(u.text) && std::regex_search(u.text, m, day)) return m[0];
    }
    return std::nullopt;
}

// With the focus on the button, the pointer on a day: Orca names the day
// that Label1 shows, for a day of every week of the ring.
TEST_F(OrcaE2EAtScale2, MouseReviewNamesTheDayTheProgramShows) {
    ASSERT_TRUE(said({"Orologio 24 ore pulsante"}));
    const std::vector<Box> boxes = markerBoxes(area, 2);
    int sampled = 0;
    for (std::size_t n = 3; n < boxes.size(); n += 7) {
        const auto at = visibleMiddle(boxes, n);
        if (!at) continue;
        ++sampled;
        SCOPED_TRACE("day " + std::to_string(n + 1) + " at " + std::to_string(at->first) + "," + std::to_string(at->second));
        orca.mark();
        x.movePointer(at->first, at->second);
        std::optional<std::string> program, orcas;
        EXPECT_TRUE(x.waitFor([&] { return (program = labelSaid(orca)) && (orcas = dayOrcaSaid(orca)); }, 60s))
            << "Orca said:\n" << orca.saidSinceMark();
        if (program && orcas) {
            EXPECT_EQ(*orcas, *program);
        }
    }
    EXPECT_GE(sampled, 40);
    EXPECT_FALSE(keyLeaked()) << programErrors();
}

// A control of the screen, its design place in twips, and what Orca says of it.
struct Control {
    const char* name;
    double left, top, width, height;
    std::string says;
};

// Over each control at scale 2, Orca names it where it is drawn.
TEST_F(OrcaE2EAtScale2, MouseReviewFindsEachControlWhereItIsDrawn) {
    ASSERT_TRUE(said({"Orologio 24 ore pulsante"}));
    const auto point = [&](const Control& c) {
        return std::pair{area.x + 2 * static_cast<int>((c.left + c.width / 2) / 15),
                         area.y + 2 * static_cast<int>((c.top + c.height / 2) / 15)};
    };
    const auto namesEach = [&](const std::vector<Control>& controls) {
        for (const Control& c : controls) {
            SCOPED_TRACE(c.name);
            const auto [px, py] = point(c);
            orca.mark();
            x.movePointer(px, py);
            EXPECT_TRUE(orca.waitToSay({c.says}, 60s)) << "at " << px << "," << py << " Orca said:\n"
                                                       << orca.saidSinceMark();
        }
    };
    namesEach({
        {"Command1", 4920, 7560, 1215, 495, "Orologio 24 ore"},
        {"Label2(0)", 720, 7200, 2655, 735, "primavera"},
        {"Label2(1)", 720, 960, 2655, 735, "estate"},
        {"Label2(2)", 7920, 960, 2655, 735, "autunno"},
        {"Label2(3)", 8040, 7200, 2655, 735, "inverno"},
        {"Label1", 4845, 120, 1485, 615, "dicembre 2026"},
        {"Image2", 5280, 3960, 480, 480, "Sole"},
    });
    ASSERT_TRUE(says("Return", {"Orologio 24 ore cornice"}));
    namesEach({
        {"Command1", 9360, 7560, 1575, 255, "Precedente"},
        {"hScroll1", 8760, 360, 375, 4815, "Stagione"},
        {"Label5", 9600, 360, 1935, 495, "INVERNO"},
        {"Label6", 9600, 4680, 2055, 495, "ESTATE"},
        {"Label3(0)", 8400, 6960, 975, 375, "ORE"},
        {"Label2(1)", 9600, 6240, 975, 615, "Minuti"},
        {"Label4", 8400, 5400, 3375, 615, "dicembre 2026"},
        {"PicLuna", 360 + 3900 - 1000, 240 + 3840 - 2400, 500, 500, "Quadrante"},
    });
    EXPECT_FALSE(keyLeaked()) << programErrors();
}

}  // namespace
