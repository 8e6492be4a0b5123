// Orca's own commands and its mouse review on both screens: "where am I",
// once and twice, and flat review leave the program as it was, also when
// Orca is too busy to answer for its keys in time; and what the pointer is
// on Orca names as the program itself does, at a scale factor of 2 too.

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <cmath>
#include <functional>
#include <optional>
#include <regex>

#include <map>

#include "atspi_client.h"
#include "orca_fixture.h"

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

// A key of an Orca command, with the Orca modifier held or none.
struct Stroke {
    const char* key;
    unsigned modifier = 0;
};

// An Orca command on the ring: its keys, pressed one after the other at
// once, and something Orca says for it.
struct Command {
    const char* what;
    std::vector<Stroke> keys;
    std::vector<std::string> says;
};

const char* const kYearTitle = "Velorina: l'anno e le sue notti";

// Where am I, once and twice, on the ring's day, 22 December; and the
// window's title. The desktop layout: the keypad, Insert the Orca modifier.
const std::vector<Command> kRingCommands = {
    {"where am I", {{"KP_Enter"}}, {"22 dicembre", "91 di 365"}},
    {"where am I, in detail", {{"KP_Enter"}, {"KP_Enter"}}, {"22 dicembre", "91 di 365"}},
    {"the title", {{"KP_Enter", XK_Insert}}, {kYearTitle}},
};

// The same in the laptop layout: Caps Lock is the Orca modifier, and the
// commands lie on Enter and the slash, which the program would take as its
// own keys.
const std::vector<Command> kLaptopRingCommands = {
    {"where am I", {{"Return", XK_Caps_Lock}}, {"22 dicembre", "91 di 365"}},
    {"where am I, in detail", {{"Return", XK_Caps_Lock}, {"Return", XK_Caps_Lock}}, {"22 dicembre", "91 di 365"}},
    {"the title", {{"slash", XK_Caps_Lock}}, {kYearTitle}},
};

void press(XSession& x, const Stroke& s) {
    if (s.modifier) x.key(s.key, s.modifier);
    else x.key(s.key);
}

class OrcaE2ELaptop : public OrcaFixture {
protected:
    OrcaE2ELaptop() : OrcaFixture({.laptopLayout = true}) {}
};

// Each command on the ring, one after the other: Orca says what it says, and
// the window, its title and the ring stay as they were.
void ringCommandsLeaveTheProgramAsItWas(XSession& x, OrcaSession& orca, Window year,
                                        const std::vector<Command>& commands,
                                        const std::function<Screenshot()>& looks,
                                        const std::function<int()>& keysLeaked) {
    ASSERT_TRUE(orca.waitUntilDoneSpeaking());
    ASSERT_TRUE(x.waitFor([&] { return looks() == looks(); })) << "the window never stood still";
    const Screenshot before = looks();
    const std::string title = x.title(year);
    for (const Command& c : commands) {
        SCOPED_TRACE(c.what);
        const int leaked = keysLeaked();
        orca.mark();
        for (const Stroke& s : c.keys) press(x, s);
        if (c.says.empty()) EXPECT_TRUE(x.waitFor([&] { return !orca.utterancesSinceMark().empty(); }, 60s));
        else EXPECT_TRUE(orca.waitToSay(c.says)) << "Orca said:\n" << orca.saidSinceMark();
        EXPECT_TRUE(orca.waitUntilDoneSpeaking(60s));
        EXPECT_FALSE(orca.saidSinceMark("Notte del")) << "the day was pressed; Orca said:\n" << orca.saidSinceMark();
        // A key that Orca answers too late reaches the program; the window
        // shows what it did.
        EXPECT_TRUE(looks() == before) << "the window changed; keys Orca answered too late: " << keysLeaked() - leaked;
        EXPECT_EQ(x.title(year), title);
    }
}

TEST_F(OrcaE2EKeys, OrcasOwnCommandsOnTheRingLeaveTheProgramAsItWas) {
    ASSERT_TRUE(said({"Orologio 24 ore pulsante"}));
    ASSERT_TRUE(says("Tab", {"22 dicembre"}));
    ringCommandsLeaveTheProgramAsItWas(x, orca, year, kRingCommands, [&] { return looks(); },
                                       [&] { return keysLeaked(); });
    // The ring is where it was: the next day is the 23rd.
    EXPECT_TRUE(says("Right", {"23 dicembre"}));

    // Flat review of the window with a night shaded: Orca reads the window
    // (slowly: it asks each day for its place) and the window stays as it
    // was. Every object, the night's notification too, tells Orca where it
    // is, or that it is nowhere (checked with Orca's complaints at the end).
    ASSERT_TRUE(says("space", {"Notte del 23 dicembre"}));
    ASSERT_TRUE(orca.waitUntilDoneSpeaking());
    ASSERT_TRUE(x.waitFor([&] { return looks() == looks(); })) << "the window never stood still";
    const Screenshot shaded = looks();
    orca.mark();
    x.key("KP_Up");
    EXPECT_TRUE(x.waitFor([&] { return !orca.utterancesSinceMark().empty(); }, 60s));
    EXPECT_TRUE(looks() == shaded) << "flat review changed the window";
}

// The laptop layout's commands hold Caps Lock with keys the program takes
// as its own (Enter presses the focused day): when Orca answers for them too
// late, Qt hands them to the program all the same, Caps Lock with them. The
// program leaves those to Orca, and Enter without Caps Lock still presses.
TEST_F(OrcaE2ELaptop, OrcasOwnCommandsOnTheRingLeaveTheProgramAsItWas) {
    ASSERT_TRUE(said({"Orologio 24 ore pulsante"}));
    ASSERT_TRUE(says("Tab", {"22 dicembre"}));
    ringCommandsLeaveTheProgramAsItWas(x, orca, year, kLaptopRingCommands, [&] { return looks(); },
                                       [&] { return keysLeaked(); });
    EXPECT_TRUE(says("Right", {"23 dicembre"})) << "the ring moved under Orca's keys";
    EXPECT_TRUE(says("Return", {"Notte del 23 dicembre"})) << "Enter of the user's own pressed nothing";
}

// Where am I in detail and the title while Orca still reads the window's
// line that holds the ring (flat review asks every day for its place), so
// that Orca answers for none of their keys in time.
TEST_F(OrcaE2ELaptop, CommandsWhileOrcaIsBusyStayOrcas) {
    ASSERT_TRUE(said({"Orologio 24 ore pulsante"}));
    ASSERT_TRUE(says("Tab", {"22 dicembre"}));
    ASSERT_TRUE(orca.waitUntilDoneSpeaking());
    ASSERT_TRUE(x.waitFor([&] { return looks() == looks(); })) << "the window never stood still";
    const Screenshot before = looks();
    const std::string title = x.title(year);
    const int leaked = keysLeaked();
    orca.mark();
    for (const Stroke& s : std::vector<Stroke>{{"i", XK_Caps_Lock}, {"Return", XK_Caps_Lock}, {"Return", XK_Caps_Lock},
                                               {"slash", XK_Caps_Lock}})
        press(x, s);
    EXPECT_TRUE(orca.waitToSay({kYearTitle}, 120s)) << "Orca said:\n" << orca.saidSinceMark();
    EXPECT_TRUE(orca.waitUntilDoneSpeaking(120s));
    EXPECT_GT(keysLeaked(), leaked) << "Orca answered in time: nothing here was handed back";
    EXPECT_FALSE(orca.saidSinceMark("Notte del")) << "a day was pressed; Orca said:\n" << orca.saidSinceMark();
    EXPECT_TRUE(looks() == before) << "the window changed";
    EXPECT_EQ(x.title(year), title);
    EXPECT_TRUE(says("Right", {"23 dicembre"})) << "the ring moved under Orca's keys";
    EXPECT_TRUE(says("Return", {"Notte del 23 dicembre"})) << "Enter of the user's own pressed nothing";
}

// Review keys pressed at once, while Orca still works on the Tab before
// them and then on each other (flat review asks every day for its place):
// Qt hands each back to the program when Orca does not answer in time, and
// the program drops the keypad's, which are Orca's commands.
TEST_F(OrcaE2EKeys, ReviewKeysWhileOrcaIsBusyStayOrcas) {
    ASSERT_TRUE(said({"Orologio 24 ore pulsante"}));
    ASSERT_TRUE(says("Tab", {"22 dicembre"}));
    const Screenshot before = looks();
    const std::string title = x.title(year);
    orca.mark();
    for (const char* key : {"KP_Enter", "KP_Up", "KP_Home", "KP_Page_Up", "KP_Up", "KP_Enter", "KP_Enter", "KP_Add"})
        x.key(key);
    EXPECT_TRUE(orca.waitUntilDoneSpeaking(120s));
    EXPECT_FALSE(orca.saidSinceMark("Notte del")) << "a day was pressed";
    EXPECT_TRUE(looks() == before) << "the window changed";
    EXPECT_EQ(x.title(year), title);
    EXPECT_TRUE(says("Right", {"23 dicembre"})) << "the ring moved under Orca's keys";
}

bool inside(const Accessible::Extents& r, int x, int y) {
    return x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height;
}

// The pixel of day n's marker nearest the middle of what no later marker
// covers: the later ones lie above it.
std::optional<std::pair<int, int>> visibleMiddle(const std::vector<Accessible::Extents>& boxes, std::size_t n) {
    const Accessible::Extents& b = boxes[n];
    std::vector<std::pair<int, int>> shown;
    for (int y = b.y; y < b.y + b.height; ++y)
        for (int x = b.x; x < b.x + b.width; ++x) {
            bool covered = false;
            for (std::size_t m = n + 1; m < boxes.size() && !covered; ++m) covered = inside(boxes[m], x, y);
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
    static const std::regex day("[0-9]+ [a-z]+");
    for (const Utterance& u : orca.utterancesSinceMark()) {
        std::smatch m;
        if (namesADay(u.text) && std::regex_search(u.text, m, day)) return m[0];
    }
    return std::nullopt;
}

// Mouse review at scale 2 with the focus on the button, and never in the
// ring: on a day of every week, Orca names the day that Label1 shows; on
// each control of both screens, found where a client of the accessibility
// bus is told it lies (in the screen's own pixels, which the coloured
// labels' pixels confirm), Orca names that control.
TEST_F(OrcaE2EAtScale2, MouseReviewNamesWhatThePointerIsOn) {
    ASSERT_TRUE(said({"Orologio 24 ore pulsante"}));
    setenv("DBUS_SESSION_BUS_ADDRESS", orca.busAddress().c_str(), 1);
    AtspiClient client;
    auto app = client.application("Velorina");
    ASSERT_TRUE(app);
    auto form = client.window(*app, "Velorina: l'anno e le sue notti");
    ASSERT_TRUE(form);
    std::vector<Accessible::Extents> boxes;
    for (const Accessible& a : form->children())
        if (a.role() == ATSPI_ROLE_LIST)
            for (const Accessible& day : a.children()) boxes.push_back(day.extents());
    ASSERT_EQ(boxes.size(), 365u);
    ASSERT_EQ(boxes[0].width, 16) << "a day's marker is 8 pixels wide, twice that at scale 2";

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

    // The controls: what Orca says over the middle of each, and the colour
    // drawn in it for the labels that have one of their own (the design's
    // colours, red and blue the other way round from its 0xBBGGRR).
    const std::map<std::string, unsigned> drawn = {
        {"primavera", 0x80FF80}, {"estate", 0xFF8000}, {"autunno", 0xC00000}, {"inverno", 0xC0C0C0},
        {"INVERNO", 0x8080FF}, {"ESTATE", 0xC00000}, {"ORE", 0xFF0000}, {"MINUTI", 0x008000}, {"SECONDI", 0x0000FF}};
    const auto namesEach = [&](const Accessible& window) {
        int named = 0;
        for (const Accessible& a : window.tree()) {
            const AtspiRole role = a.role();
            // Not the dial: Orca's mouse review never names an object with
            // children of its own (the numerals) unless it has text.
            if (role != ATSPI_ROLE_PUSH_BUTTON && role != ATSPI_ROLE_LABEL && role != ATSPI_ROLE_SCROLL_BAR &&
                role != ATSPI_ROLE_IMAGE)
                continue;
            const std::string name = a.name();
            const Accessible::Extents e = a.extents();
            if (name.empty() || e.width <= 0 || e.height <= 0) continue;
            SCOPED_TRACE(name);
            const int px = e.x + e.width / 2, py = e.y + e.height / 2;
            // Its background, just inside its border and above its text.
            if (const auto colour = drawn.find(name); colour != drawn.end()) {
                EXPECT_EQ(x.capture({e.x + 6, e.y + 5, 1, 1}).pixel(0, 0), colour->second)
                    << "not drawn where its place says";
            }
            orca.mark();
            x.movePointer(px, py);
            EXPECT_TRUE(orca.waitToSay({name.substr(0, name.find(':'))}, 60s))
                << "at " << px << "," << py << " Orca said:\n" << orca.saidSinceMark();
            ++named;
        }
        return named;
    };
    EXPECT_GE(namesEach(*form), 7);
    x.movePointer(area.x + 2, area.y + area.height - 2);
    ASSERT_TRUE(says("Return", {"Orologio 24 ore cornice"}));
    auto clock = client.window(*app, "Orologio 24 ore");
    ASSERT_TRUE(clock);
    EXPECT_GE(namesEach(*clock), 30) << "the button, the scroll bar, the labels, the 24 numerals";
}

}  // namespace
