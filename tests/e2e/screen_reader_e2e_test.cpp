// Both screens as a screen reader finds them: the real program under Xvfb,
// its accessibility on, read and worked through the desktop's accessibility
// bus with libatspi, while the pixels and the pointer go through the X
// server. CTest runs this under dbus-run-session.

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "atspi_client.h"
#include "clock_fixture.h"
#include "day_names.h"
#include "x_session.h"

using namespace e2e;

namespace {

constexpr unsigned kNight = 0x500055;
constexpr unsigned kBackground = 0xFFFFC0;
// What screen readers call the year window, whose title says "Form1".
constexpr const char* kYearWindowName = "Velorina: l'anno e le sue notti";
const std::set<std::string> kSeasons = {"primavera", "estate", "autunno", "inverno"};

bool inside(const Accessible::Extents& r, int x, int y) {
    return x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height;
}

// The first pixel from the top of day n's marker that neither a later marker,
// which lies above it, nor a control covers.
std::optional<Point> topmostVisiblePixel(const std::vector<Accessible::Extents>& markers, std::size_t n,
                                         const std::vector<Accessible::Extents>& controls) {
    const Accessible::Extents& r = markers[n];
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x) {
            bool covered = false;
            for (std::size_t m = n + 1; m < markers.size() && !covered; ++m) covered = inside(markers[m], x, y);
            for (const auto& c : controls) covered = covered || inside(c, x, y);
            if (!covered) return Point{x, y};
        }
    return std::nullopt;
}

class ScreenReaderE2E : public ::testing::Test {
protected:
    void SetUp() override {
        client.listen({"object:property-change:accessible-name", "object:property-change:accessible-description",
                       "object:text-changed:insert", "object:state-changed:checked", "object:state-changed:showing",
                       "focus:"});
        auto w = openYearWindow(x, "@2026-12-22 10:30:15", {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1"});
        ASSERT_TRUE(w) << "no year window, maximised and painted";
        year = *w;
        area = x.clientRect(year);
        auto app = client.application("Velorina");
        ASSERT_TRUE(app) << "the registry lists no program named Velorina";
        program.emplace(*app);
        auto window = client.window(*program, kYearWindowName);
        ASSERT_TRUE(window) << "no accessible window named " << kYearWindowName;
        form.emplace(*window);
    }

    // The ring: the window's one list.
    std::optional<Accessible> ring() {
        for (const Accessible& a : form->children())
            if (a.role() == ATSPI_ROLE_LIST) return a;
        return std::nullopt;
    }
    // The days, in the order of the ring's list: every item named by a date.
    std::vector<Accessible> days() {
        const std::vector<std::string> names = dayNames();
        const std::set<std::string> dates(names.begin(), names.end());
        std::vector<Accessible> found;
        if (const auto list = ring())
            for (const Accessible& a : list->children())
                if (a.role() == ATSPI_ROLE_LIST_ITEM && dates.contains(a.name())) found.push_back(a);
        return found;
    }
    // The date label: the label that is not a season.
    std::optional<Accessible> label1() {
        for (const Accessible& a : form->children())
            if (a.role() == ATSPI_ROLE_LABEL && !kSeasons.contains(a.name())) return a;
        return std::nullopt;
    }
    std::vector<Accessible::Extents> placesOf(const std::vector<Accessible>& objects) {
        std::vector<Accessible::Extents> places;
        for (const Accessible& a : objects) places.push_back(a.extents());
        return places;
    }
    // Where the window's controls lie: everything but the pictures, the
    // list of days and what the window said last.
    std::vector<Accessible::Extents> controlPlaces() {
        std::vector<Accessible::Extents> places;
        for (const Accessible& a : form->children())
            if (a.role() != ATSPI_ROLE_IMAGE && a.role() != ATSPI_ROLE_LIST && a.role() != ATSPI_ROLE_NOTIFICATION)
                places.push_back(a.extents());
        return places;
    }
    bool bandEndsAt(int endPx) {
        const int y = area.y + area.height - 1;
        return x.waitForPixel(area.x + endPx - 1, y, kNight) && x.waitForPixel(area.x + endPx, y, kBackground) &&
               x.waitForPixel(area.x, y, kNight);
    }
    // No object that does not show, at any depth.
    void expectOnlyWhatShows(const Accessible& window) {
        for (const Accessible& a : window.tree())
            EXPECT_TRUE(a.has(ATSPI_STATE_VISIBLE) && a.has(ATSPI_STATE_SHOWING))
                << "hidden object in the tree: \"" << a.name() << "\" role " << a.role();
    }

    AtspiClient client;
    XSession x;
    Window year = 0;
    Rect area;
    std::optional<Accessible> program, form;
};

// The window's list, as a reader's library holds it (read from its cache
// where it has one: the object is the library's, not read afresh).
AtspiAccessible* listOf(const Accessible& window) {
    AtspiAccessible* found = nullptr;
    const int n = atspi_accessible_get_child_count(window.raw(), nullptr);
    for (int i = 0; i < n && !found; ++i) {
        AtspiAccessible* child = atspi_accessible_get_child_at_index(window.raw(), i, nullptr);
        if (child && atspi_accessible_get_role(child, nullptr) == ATSPI_ROLE_LIST) found = child;
        else if (child) g_object_unref(child);
    }
    return found;
}

bool keepsChildren(AtspiAccessible* list) { return list && (list->cached_properties & ATSPI_CACHE_CHILDREN); }

// Qt 6.4 announces none of its objects on the bus's cache interface, so a
// reader's library (libatspi, as Orca uses it) keeps nothing of a list and
// asks for its count and each child again every time Orca counts the days.
// The program announces the ring's list: what the library then keeps (name,
// role, description, states, parent, the number of children) is what the
// program answers when asked afresh. A list whose window goes is taken back,
// and the new window's list is announced in its turn.
// A client that listens to no events: one that does clears what its library
// keeps of each event's source.
TEST(ScreenReaderCacheE2E, AReadersLibraryKeepsTheRingsListAsTheProgramAnswersForIt) {
    AtspiClient client;
    XSession x;
    ASSERT_TRUE(openYearWindow(x, "@2026-12-22 10:30:15", {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1"}));
    auto program = client.application("Velorina");
    ASSERT_TRUE(program);
    auto form = client.window(*program, kYearWindowName);
    ASSERT_TRUE(form);
    // As Orca does on Tab into the ring: it holds the list and counts its days.
    AtspiAccessible* kept = listOf(*form);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(atspi_accessible_get_child_count(kept, nullptr), 365);
    ASSERT_TRUE(client.waitFor([&] { return keepsChildren(kept); }, 10s)) << "the library keeps no children of the list";
    const std::string name = kept->name ? kept->name : "", description = kept->description ? kept->description : "";
    const AtspiRole role = kept->role;
    const guint count = kept->children ? kept->children->len : 0;
    std::vector<bool> states;
    for (int s = 0; s < ATSPI_STATE_LAST_DEFINED; ++s)
        states.push_back(kept->states && atspi_state_set_contains(kept->states, static_cast<AtspiStateType>(s)));
    AtspiAccessible* keptParent = kept->accessible_parent ? ATSPI_ACCESSIBLE(g_object_ref(kept->accessible_parent)) : nullptr;
    ASSERT_TRUE(kept->cached_properties & ATSPI_CACHE_STATES);

    const Accessible list(kept);  // read afresh from here on
    EXPECT_EQ(name, "Giorni dell'anno");
    EXPECT_EQ(name, list.name());
    EXPECT_EQ(description, list.description());
    EXPECT_EQ(role, list.role());
    EXPECT_EQ(count, 365u);
    EXPECT_EQ(count, list.children().size());
    for (int s = 0; s < ATSPI_STATE_LAST_DEFINED; ++s)
        EXPECT_EQ(states[s], list.has(static_cast<AtspiStateType>(s))) << "state " << s;
    ASSERT_NE(keptParent, nullptr);
    const Accessible parent(keptParent);
    atspi_accessible_clear_cache(list.raw());
    AtspiAccessible* askedParent = atspi_accessible_get_parent(list.raw(), nullptr);
    ASSERT_NE(askedParent, nullptr);
    EXPECT_TRUE(parent == Accessible(askedParent));

    // To the clock and back: the old list is gone from the library, the new
    // year window's list is kept.
    AtspiAccessible* old = ATSPI_ACCESSIBLE(g_object_ref(list.raw()));
    auto button = form->find(ATSPI_ROLE_PUSH_BUTTON, "Orologio 24 ore");
    ASSERT_TRUE(button);
    ASSERT_TRUE(button->doAction("Press"));
    auto clock = client.window(*program, "Orologio 24 ore");
    ASSERT_TRUE(clock);
    EXPECT_TRUE(client.waitFor([&] { return ATSPI_OBJECT(old)->app == nullptr; }, 10s))
        << "the closed window's list is still kept";
    g_object_unref(old);
    auto back = clock->find(ATSPI_ROLE_PUSH_BUTTON, "Precedente");
    ASSERT_TRUE(back);
    ASSERT_TRUE(back->doAction("Press"));
    auto again = client.window(*program, kYearWindowName);
    ASSERT_TRUE(again);
    AtspiAccessible* renewed = listOf(*again);
    ASSERT_NE(renewed, nullptr);
    EXPECT_EQ(atspi_accessible_get_child_count(renewed, nullptr), 365);
    EXPECT_TRUE(client.waitFor([&] { return keepsChildren(renewed); }, 10s));
    g_object_unref(renewed);
}

// What a reader's library keeps of an object's states: none, if it keeps
// them not.
std::optional<std::vector<bool>> keptStates(AtspiAccessible* object) {
    if (!(object->cached_properties & ATSPI_CACHE_STATES) || !object->states) return std::nullopt;
    std::vector<bool> states;
    for (int s = 0; s < ATSPI_STATE_LAST_DEFINED; ++s)
        states.push_back(atspi_state_set_contains(object->states, static_cast<AtspiStateType>(s)));
    return states;
}

bool keeps(AtspiAccessible* object, AtspiStateType state, bool on) {
    const auto kept = keptStates(object);
    return kept && (*kept)[state] == on;
}

// A listener to the states' changes that, like Orca's, leaves what the
// library keeps to the library.
class KeepingListener {
public:
    explicit KeepingListener(const std::vector<std::string>& types) : types_(types) {
        listener_ = atspi_event_listener_new([](AtspiEvent* e, void*) { g_boxed_free(ATSPI_TYPE_EVENT, e); }, nullptr,
                                             nullptr);
        for (const std::string& type : types_) atspi_event_listener_register(listener_, type.c_str(), nullptr);
    }
    ~KeepingListener() {
        for (const std::string& type : types_) atspi_event_listener_deregister(listener_, type.c_str(), nullptr);
        g_object_unref(listener_);
    }
    KeepingListener(const KeepingListener&) = delete;
    KeepingListener& operator=(const KeepingListener&) = delete;

private:
    std::vector<std::string> types_;
    AtspiEventListener* listener_;
};

// Qt 6.4 marks every list item TRANSIENT, and a reader's library then keeps
// nothing of a day: Orca asked the focused day hundreds of times at each key.
// The days are kept now, and what the library keeps of a day's states is
// what the program answers afresh after each change: the focus moved by the
// keys, a press, the focus leaving the ring, and the window going at a switch.
TEST(ScreenReaderCacheE2E, WhatAReadersLibraryKeepsOfADaysStatesIsWhatTheDayIs) {
    AtspiClient client;
    KeepingListener listening({"object:state-changed:focused", "object:state-changed:selected",
                               "object:state-changed:checked", "object:state-changed:showing"});
    XSession x;
    const auto year = openYearWindow(x, "@2026-12-22 10:30:15", {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1"});
    ASSERT_TRUE(year);
    auto program = client.application("Velorina");
    ASSERT_TRUE(program);
    auto form = client.window(*program, kYearWindowName);
    ASSERT_TRUE(form);
    AtspiAccessible* list = listOf(*form);
    ASSERT_NE(list, nullptr);
    AtspiAccessible* dec21 = atspi_accessible_get_child_at_index(list, 89, nullptr);
    AtspiAccessible* dec22 = atspi_accessible_get_child_at_index(list, 90, nullptr);
    ASSERT_TRUE(dec21 && dec22);
    gchar* name = atspi_accessible_get_name(dec22, nullptr);
    ASSERT_STREQ(name, "22 dicembre");
    g_free(name);
    for (AtspiAccessible* day : {dec21, dec22}) g_object_unref(atspi_accessible_get_state_set(day));
    ASSERT_TRUE(keptStates(dec22)) << "the library keeps no states of a day";
    EXPECT_FALSE((*keptStates(dec22))[ATSPI_STATE_TRANSIENT]);

    // Every state the library keeps of both days is the one the program
    // gives when asked afresh (which the library then keeps in its turn).
    const auto keptAsTheProgramSays = [&](const char* step) {
        SCOPED_TRACE(step);
        for (AtspiAccessible* day : {dec21, dec22}) {
            const auto kept = keptStates(day);
            ASSERT_TRUE(kept);
            atspi_accessible_clear_cache(day);
            g_object_unref(atspi_accessible_get_state_set(day));
            const auto fresh = keptStates(day);
            ASSERT_TRUE(fresh);
            for (int s = 0; s < ATSPI_STATE_LAST_DEFINED; ++s) EXPECT_EQ((*kept)[s], (*fresh)[s]) << "state " << s;
        }
    };
    const auto movedTo = [&](AtspiAccessible* to, AtspiAccessible* from) {
        return client.waitFor([&] {
            return keeps(to, ATSPI_STATE_FOCUSED, true) && keeps(to, ATSPI_STATE_SELECTED, true) &&
                   keeps(from, ATSPI_STATE_FOCUSED, false) && keeps(from, ATSPI_STATE_SELECTED, false);
        });
    };
    x.activate(*year);
    x.key("Tab");
    ASSERT_TRUE(movedTo(dec22, dec21)) << "the focus's coming to the ring was not told";
    keptAsTheProgramSays("Tab into the ring");
    x.key("Left");
    ASSERT_TRUE(movedTo(dec21, dec22)) << "the focus's move was not told";
    keptAsTheProgramSays("Left");
    x.key("Return");
    ASSERT_TRUE(client.waitFor([&] { return keeps(dec21, ATSPI_STATE_CHECKED, true); })) << "the press was not told";
    keptAsTheProgramSays("the press");
    x.key("Right");
    ASSERT_TRUE(movedTo(dec22, dec21));
    x.key("space");
    ASSERT_TRUE(client.waitFor([&] {
        return keeps(dec22, ATSPI_STATE_CHECKED, true) && keeps(dec21, ATSPI_STATE_CHECKED, false);
    })) << "the mark's move was not told";
    keptAsTheProgramSays("the second press");
    x.key("Tab", XK_Shift_L);
    ASSERT_TRUE(client.waitFor([&] {
        return keeps(dec22, ATSPI_STATE_FOCUSED, false) && keeps(dec22, ATSPI_STATE_SELECTED, false);
    })) << "the focus's leaving the ring was not told";
    keptAsTheProgramSays("Shift+Tab to the button");

    // The switch closes the window: its days are taken back.
    auto button = form->find(ATSPI_ROLE_PUSH_BUTTON, "Orologio 24 ore");
    ASSERT_TRUE(button);
    ASSERT_TRUE(button->doAction("Press"));
    ASSERT_TRUE(client.window(*program, "Orologio 24 ore"));
    EXPECT_TRUE(client.waitFor([&] { return ATSPI_OBJECT(dec22)->app == nullptr && ATSPI_OBJECT(dec21)->app == nullptr; },
                               10s))
        << "the closed window's days are still kept";
    g_object_unref(dec21);
    g_object_unref(dec22);
    g_object_unref(list);
}

TEST_F(ScreenReaderE2E, EachDayIsAnObjectNamedByItsDateWithAPressAction) {
    expectOnlyWhatShows(*form);
    for (const Accessible& a : form->children())
        EXPECT_NE(a.role(), ATSPI_ROLE_LIST_ITEM) << "a day outside the ring's list: " << a.name();
    const std::vector<Accessible> found = days();
    const std::vector<std::string> names = dayNames();
    ASSERT_EQ(found.size(), names.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        SCOPED_TRACE("day " + std::to_string(i + 1));
        EXPECT_EQ(found[i].name(), names[i]);
        EXPECT_EQ(found[i].actions(), std::vector<std::string>{"Press"});
        EXPECT_TRUE(found[i].has(ATSPI_STATE_FOCUSABLE));
        if (HasFailure()) break;
    }
}

// A screen reader's press on day 90 shades that day's night, marks the day,
// and says what it did.
TEST_F(ScreenReaderE2E, PressingADayDrawsItsBandAndSaysSo) {
    const std::vector<Accessible> found = days();
    ASSERT_EQ(found.size(), 365u);
    const Accessible& day90 = found[89];
    ASSERT_EQ(day90.name(), "21 dicembre");
    EXPECT_FALSE(day90.has(ATSPI_STATE_CHECKED));
    client.forgetEvents();
    ASSERT_TRUE(day90.doAction("Press"));
    EXPECT_TRUE(bandEndsAt(px(area.width * 15 / 2.0 + 1980)));
    const auto said = client.waitForEvent([](const AccessibleEvent& e) {
        return e.type == "object:text-changed:insert" && e.text.find("21 dicembre") != std::string::npos;
    });
    ASSERT_TRUE(said) << "no text event for the press";
    // W/2 + 1980 twips of a window W twips wide.
    const int percent = static_cast<int>(std::lround((area.width * 15 / 2.0 + 1980) / (area.width * 15) * 100));
    EXPECT_NE(said->text.find(std::to_string(percent) + "%"), std::string::npos) << said->text;
    EXPECT_TRUE(client.waitFor([&] { return day90.has(ATSPI_STATE_CHECKED); })) << "the shaded day is not marked";
    // The same words as a notification that appears, which a screen reader speaks as it shows.
    EXPECT_TRUE(client.waitForEvent([&](const AccessibleEvent& e) {
        return e.type == "object:state-changed:showing" && e.detail1 == 1 && e.sourceRole == ATSPI_ROLE_NOTIFICATION &&
               e.sourceName == said->text;
    })) << "no notification of the press";

    // The next press moves the mark.
    ASSERT_TRUE(found[272].doAction("Press"));
    EXPECT_TRUE(bandEndsAt(px(area.width * 15 / 2.0 - 2046)));
    EXPECT_TRUE(client.waitFor([&] { return found[272].has(ATSPI_STATE_CHECKED) && !day90.has(ATSPI_STATE_CHECKED); }));
}

// The keys move the mark from day to day, and the screen reader is told of
// both days each time: a screen reader that keeps the states it is told (as
// Orca does, through libatspi's cache) holds the mark on the pressed day
// alone, and the day the focus moves on to is not marked until it is pressed.
TEST_F(ScreenReaderE2E, TheKeysMoveTheMarkAndEveryDayItLeavesIsTold) {
    const std::vector<Accessible> found = days();
    ASSERT_EQ(found.size(), 365u);
    const Accessible& dec21 = found[89];
    const Accessible& dec22 = found[90];
    ASSERT_EQ(dec22.name(), "22 dicembre");
    const auto focusOn = [&](const std::string& name) {
        return client.waitForEvent(
            [&](const AccessibleEvent& e) { return e.type.rfind("focus:", 0) == 0 && e.sourceName == name; });
    };
    const auto markTold = [&](const std::string& name, int checked) {
        return client.waitForEvent([&](const AccessibleEvent& e) {
            return e.type == "object:state-changed:checked" && e.sourceName == name && e.detail1 == checked;
        });
    };
    x.activate(year);
    x.key("Tab");
    ASSERT_TRUE(focusOn("22 dicembre")) << "Tab did not reach the ring";
    for (const char* pressKey : {"Return", "space"}) {
        SCOPED_TRACE(pressKey);
        client.forgetEvents();
        x.key("Left");
        ASSERT_TRUE(focusOn("21 dicembre"));
        x.key(pressKey);
        ASSERT_TRUE(markTold("21 dicembre", 1));
        client.forgetEvents();
        x.key("Right");
        ASSERT_TRUE(focusOn("22 dicembre"));
        EXPECT_FALSE(dec22.has(ATSPI_STATE_CHECKED)) << "the day the focus reached is marked, unpressed";
        EXPECT_TRUE(dec21.has(ATSPI_STATE_CHECKED));
        x.key(pressKey);
        EXPECT_TRUE(markTold("22 dicembre", 1));
        EXPECT_TRUE(markTold("21 dicembre", 0)) << "the day that lost the mark was not told";
        // What a listener keeps of the marks it was told is what the program has.
        std::map<std::string, int> kept;
        for (const AccessibleEvent& e : client.events())
            if (e.type == "object:state-changed:checked") kept[e.sourceName] = e.detail1;
        for (const auto& [name, checked] : kept) EXPECT_EQ(checked == 1, name == "22 dicembre") << name;
        for (const Accessible& day : found)
            EXPECT_EQ(day.has(ATSPI_STATE_CHECKED), day.name() == "22 dicembre") << day.name();
    }
}

// What the screen reader names under a point is the day that the program
// itself takes there: at the topmost pixel of a marker that no later marker
// or control covers, the hit test's day is the date that Label1 shows once
// the real pointer moves there.
TEST_F(ScreenReaderE2E, TheDayUnderAPointIsTheOneThePointerReaches) {
    const std::vector<Accessible> found = days();
    ASSERT_EQ(found.size(), 365u);
    const std::vector<Accessible::Extents> places = placesOf(found), controls = controlPlaces();
    auto date = label1();
    ASSERT_TRUE(date);
    int sampled = 0;
    for (std::size_t n = 0; n < found.size(); n += 9) {
        const auto top = topmostVisiblePixel(places, n, controls);
        if (!top) continue;
        ++sampled;
        SCOPED_TRACE("day " + std::to_string(n + 1) + " at " + std::to_string(top->x) + "," + std::to_string(top->y));
        const auto hit = form->at(top->x, top->y);
        ASSERT_TRUE(hit) << "nothing under the point";
        EXPECT_EQ(hit->name(), found[n].name());
        x.movePointer(area.x + area.width - 5, area.y + area.height - 5);
        x.movePointer(top->x, top->y);
        EXPECT_TRUE(client.waitFor([&] { return date->name() == hit->name(); }))
            << "Label1 shows \"" << date->name() << "\", the hit test found \"" << hit->name() << "\"";
    }
    EXPECT_GE(sampled, 40);
}

// The window keeps its own name while its title follows the pointer; the
// title of a marked day is what that day itself says.
TEST_F(ScreenReaderE2E, TheTitleOfAMarkedDayIsWhatTheDaySays) {
    const std::vector<Accessible> found = days();
    ASSERT_EQ(found.size(), 365u);
    const std::string windowName = form->name();
    for (const auto& [n, title] : std::vector<std::pair<int, std::string>>{
             {1, "Equinozio"}, {90, "Solstizio invernale"}, {180, "Equinozio di primavera"}, {272, "Solstizio estivo"}})
        EXPECT_EQ(found[static_cast<std::size_t>(n - 1)].description(), title) << "day " << n;
    EXPECT_EQ(found[90].description(), "") << "an unmarked day has no title of its own";
    const auto at = topmostVisiblePixel(placesOf(found), 89, controlPlaces());
    ASSERT_TRUE(at);
    client.forgetEvents();
    x.movePointer(area.x + area.width - 5, area.y + area.height - 5);
    x.movePointer(at->x, at->y);
    EXPECT_TRUE(x.waitForTitle(year, "Solstizio invernale"));
    EXPECT_EQ(form->name(), windowName);
}

// The clock screen: reached by the button's own press action, the scroll
// bar's value said with its meaning and its change sent, the dial pressed
// for the credit box, nothing hidden in the tree.
TEST_F(ScreenReaderE2E, TheClockScreensControlsSayAndDoWhatTheyShow) {
    auto button = form->find(ATSPI_ROLE_PUSH_BUTTON, "Orologio 24 ore");
    ASSERT_TRUE(button);
    ASSERT_TRUE(button->doAction("Press"));
    auto clockWindow = x.waitForWindow("Orologio 24 ore");
    ASSERT_TRUE(clockWindow);
    ASSERT_TRUE(x.waitFor([&] { return x.isMaximised(*clockWindow); }));
    const Rect c = x.clientRect(*clockWindow);
    const auto dialAt = [&](double dx, double dy) { return Point{c.x + dialPixel(dx, dy).x, c.y + dialPixel(dx, dy).y}; };
    const Point third = dialAt(0, -kRadius * 0.3);
    ASSERT_TRUE(x.waitForPixel(third.x, third.y, kDark));
    auto clock = client.window(*program, "Orologio 24 ore");
    ASSERT_TRUE(clock);
    expectOnlyWhatShows(*clock);

    auto bar = clock->find(ATSPI_ROLE_SCROLL_BAR, "Stagione");
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->description(), "Verso INVERNO: illuminato il 25% del disco");
    client.forgetEvents();
    ASSERT_TRUE(bar->setValue(140));
    EXPECT_TRUE(x.waitForPixel(third.x, third.y, kLight)) << "the disc did not follow the value";
    EXPECT_TRUE(client.waitForEvent([](const AccessibleEvent& e) {
        return e.type == "object:property-change:accessible-description" && e.sourceRole == ATSPI_ROLE_SCROLL_BAR &&
               e.text == "Verso ESTATE: illuminato il 78% del disco";
    })) << "no event with the new value's meaning";
    EXPECT_EQ(bar->description(), "Verso ESTATE: illuminato il 78% del disco");

    std::optional<Accessible> dial;
    for (const Accessible& a : clock->children())
        if (a.role() == ATSPI_ROLE_CANVAS) dial = a;
    ASSERT_TRUE(dial);
    const std::vector<std::string> actions = dial->actions();
    EXPECT_NE(std::find(actions.begin(), actions.end(), "Press"), actions.end());
    ASSERT_TRUE(dial->doAction("Press"));
    std::optional<Window> box;
    ASSERT_TRUE(x.waitFor([&] { return (box = x.openDialog()).has_value(); })) << "no credit box";
    EXPECT_EQ(x.title(*box), "Velorina");
    x.key("Escape");
    EXPECT_TRUE(x.waitFor([&] { return !x.openDialog(); }));
    EXPECT_TRUE(x.programRunning());
    x.closeWindow(*clockWindow);
    EXPECT_EQ(x.waitForExit(), 0);
}

}  // namespace

namespace {

// At a scale factor of 2 what the program draws itself is placed in the
// screen's own pixels, twice the logical ones: the topmost pixel of a day's
// extents that no later day covers is where the real pointer reaches that
// day, and where the hit test finds it.
TEST(ScreenReaderHighDpiE2E, TheDaysArePlacedInTheScreensOwnPixels) {
    AtspiClient client;
    XSession x(2560, 1600);
    x.startProgram("@2026-12-22 10:30:15", {"QT_SCALE_FACTOR=2", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1"});
    auto year = x.waitForWindow("Form1");
    ASSERT_TRUE(year);
    ASSERT_TRUE(x.waitFor([&] { return x.isMaximised(*year) && x.clientRect(*year).width == x.workArea().width; }));
    const Rect area = x.clientRect(*year);
    ASSERT_TRUE(x.waitForPixel(area.x + 2 * (px(990) + 4), area.y + 2 * (px(955) + 4), 0xFF8000));
    auto app = client.application("Velorina");
    ASSERT_TRUE(app);
    auto form = client.window(*app, kYearWindowName);
    ASSERT_TRUE(form);
    std::optional<Accessible> ring, date;
    for (const Accessible& a : form->children()) {
        if (a.role() == ATSPI_ROLE_LIST) ring = a;
        if (a.role() == ATSPI_ROLE_LABEL && !kSeasons.contains(a.name())) date = a;
    }
    ASSERT_TRUE(ring && date);
    const std::vector<Accessible> days = ring->children();
    ASSERT_EQ(days.size(), 365u);
    std::vector<Accessible::Extents> places;
    for (const Accessible& d : days) places.push_back(d.extents());
    // Day 1 at the top of the ring and day 90 at its right end, 120 x 480
    // twips each: 16 x 64 device pixels.
    for (std::size_t n : {1u, 90u}) {
        SCOPED_TRACE("day " + std::to_string(n));
        const Accessible::Extents& e = places[n - 1];
        EXPECT_EQ(e.width, 2 * px(120));
        EXPECT_EQ(e.height, 2 * px(480));
        const auto top = topmostVisiblePixel(places, n - 1, {});
        ASSERT_TRUE(top);
        const int cx = top->x, cy = top->y;
        const auto hit = form->at(cx, cy);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->name(), days[n - 1].name());
        x.movePointer(area.x + area.width - 5, area.y + area.height - 5);
        x.movePointer(cx, cy);
        EXPECT_TRUE(client.waitFor([&] { return date->name() == days[n - 1].name(); }))
            << "the pointer at the day's extents reaches \"" << date->name() << "\"";
    }
}

// Qt's own widgets (the button, the labels) are placed in the screen's own
// pixels too, at a scale factor of 1.5 as at 2: each coloured label's
// colour is drawn inside the place it tells, the button's place is its
// logical size times the scale, and the hit test at its middle finds it.
TEST(ScreenReaderHighDpiE2E, QtsOwnWidgetsArePlacedInTheScreensOwnPixels) {
    AtspiClient client;
    const std::vector<std::pair<std::string, unsigned>> coloured = {
        {"primavera", 0x80FF80}, {"estate", 0xFF8000}, {"autunno", 0xC00000}, {"inverno", 0xC0C0C0}};
    for (const double scale : {1.5, 2.0}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        XSession x(static_cast<int>(1280 * scale), static_cast<int>(800 * scale));
        x.startProgram("@2026-12-22 10:30:15",
                       {"QT_SCALE_FACTOR=" + std::string(scale == 2 ? "2" : "1.5"), "QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1"});
        auto year = x.waitForWindow("Form1");
        ASSERT_TRUE(year);
        ASSERT_TRUE(x.waitFor([&] { return x.isMaximised(*year) && x.clientRect(*year).width == x.workArea().width; }));
        auto app = client.application("Velorina");
        ASSERT_TRUE(app);
        auto form = client.window(*app, kYearWindowName);
        ASSERT_TRUE(form);
        std::optional<Accessible> button;
        int labels = 0;
        for (const Accessible& a : form->children()) {
            if (a.role() == ATSPI_ROLE_PUSH_BUTTON) button = a;
            for (const auto& [name, colour] : coloured)
                if (a.role() == ATSPI_ROLE_LABEL && a.name() == name) {
                    SCOPED_TRACE(name);
                    ++labels;
                    const Accessible::Extents e = a.extents();
                    ASSERT_TRUE(x.waitForPixel(e.x + 6, e.y + 5, colour)) << "not drawn where its place says";
                    ASSERT_TRUE(x.waitForPixel(e.x + e.width - 6, e.y + e.height - 5, colour));
                }
        }
        EXPECT_EQ(labels, 4);
        ASSERT_TRUE(button);
        const Accessible::Extents b = button->extents();
        // The design's 1215 x 495 twips: 81 x 33 logical pixels.
        EXPECT_NEAR(b.width, 81 * scale, 1);
        EXPECT_NEAR(b.height, 33 * scale, 1);
        const auto hit = form->at(b.x + b.width / 2, b.y + b.height / 2);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->name(), "Orologio 24 ore");
    }
}

}  // namespace
