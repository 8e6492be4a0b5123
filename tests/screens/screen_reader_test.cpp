// What a screen reader finds and hears of each screen, with Qt's
// accessibility switched on as a screen reader switches it on: every name and
// description in the program's words, the objects' roles, states, places and
// actions, and the events that a change sends. The platform's interfaces are
// the ones that Qt's AT-SPI bridge hands to the desktop; here nothing is
// between them and the test.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <algorithm>
#include <vector>

#include "clock_fixture.h"
#include "platform/image_box.h"
#include "screen_fixture.h"
#include "year/year_screen.h"
#include "year_fixture.h"

using namespace testing_support;
using velorina::Int16;

namespace {

// Accessibility on for as long as this lives, as a screen reader that
// registers switches it on for the window system's bridge, and every event
// Qt is told of kept as it comes: its kind, the object's name and role then,
// and the text that an insertion or a change of state carries.
class Listening {
public:
    struct Heard {
        QAccessible::Event type;
        QAccessible::Role role;
        QString name, inserted;
        bool checkedChanged;
    };

    Listening() {
        current = this;
        previous_ = QAccessible::installUpdateHandler(&hear);
        bridge()->setActive(true);
    }
    ~Listening() {
        bridge()->setActive(false);
        QAccessible::installUpdateHandler(previous_);
        current = nullptr;
    }
    Listening(const Listening&) = delete;
    Listening& operator=(const Listening&) = delete;

    const std::vector<Heard>& heard() const { return heard_; }
    void forget() { heard_.clear(); }
    // Whether an event of the kind came for an object of that name.
    bool heardOf(QAccessible::Event type, const QString& name) const {
        for (const Heard& h : heard_)
            if (h.type == type && h.name == name) return true;
        return false;
    }

private:
    static QPlatformAccessibility* bridge() {
        QPlatformAccessibility* bridge = QGuiApplicationPrivate::platformIntegration()->accessibility();
        EXPECT_NE(bridge, nullptr) << "the platform has no accessibility to switch on";
        static QPlatformAccessibility none;
        return bridge ? bridge : &none;
    }
    static void hear(QAccessibleEvent* event) {
        if (!current) return;
        Heard h{event->type(), QAccessible::NoRole, {}, {}, false};
        if (QAccessibleInterface* iface = event->accessibleInterface()) {
            h.role = iface->role();
            h.name = iface->text(QAccessible::Name);
        }
        if (event->type() == QAccessible::TextInserted)
            h.inserted = static_cast<QAccessibleTextInsertEvent*>(event)->textInserted();
        if (event->type() == QAccessible::StateChanged)
            h.checkedChanged = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates().checked;
        current->heard_.push_back(h);
    }

    static inline Listening* current = nullptr;
    QAccessible::UpdateHandler previous_ = nullptr;
    std::vector<Heard> heard_;
};

QAccessibleInterface* interfaceOf(QWidget* widget) { return QAccessible::queryAccessibleInterface(widget); }
QAccessibleInterface* interfaceOf(const velorina::Control& control) { return interfaceOf(widgetOf(control)); }
QAccessibleInterface* interfaceOf(const velorina::ImageBox& box) { return velorina::detail::accessibleOf(box); }

// A place given in the design's twips, in the screen's pixels: where the
// window shows it on the offscreen screen, whose pixels are the logical ones.
QRect onScreen(QWidget* window, float left, float top, float width, float height) {
    return QRect(window->mapToGlobal(QPoint(toPixel(left), toPixel(top))), QSize(toPixel(width), toPixel(height)));
}

struct Said {
    QAccessibleInterface* iface;
    QAccessible::Role role;
    const char* name;
    const char* description;
};

void expectSaid(const Said& s) {
    ASSERT_NE(s.iface, nullptr) << s.name;
    EXPECT_EQ(s.iface->role(), s.role) << s.name;
    EXPECT_EQ(s.iface->text(QAccessible::Name), QString::fromUtf8(s.name));
    EXPECT_EQ(s.iface->text(QAccessible::Description), QString::fromUtf8(s.description)) << s.name;
    EXPECT_FALSE(s.iface->state().invisible) << s.name;
}

class YearScreenReader : public YearFixture {
protected:
    void SetUp() override {
        showScreen();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    }
    QAccessibleInterface* day(int n) { return interfaceOf(ui().Image1[Int16(n)]); }
    QAccessibleInterface* ring() { return day(1)->parent(); }

    Listening listening;
};

TEST_F(YearScreenReader, EveryNameAndDescriptionIsTheProgramsOwn) {
    const Said said[] = {
        {interfaceOf(window()), QAccessible::Window, "Velorina: l'anno e le sue notti",
         "L'anno in 365 giorni intorno al Sole; premendo su un giorno se ne vede la notte"},
        {interfaceOf(ui().Command1), QAccessible::Button, "Orologio 24 ore", "Apre l'orologio di 24 ore"},
        {interfaceOf(ui().Image2), QAccessible::Graphic, "Sole", ""},
        {ring(), QAccessible::List, "Giorni dell'anno", ""},
        // The four marked days say the title that pointing at them shows; the others say only their date.
        {day(1), QAccessible::ListItem, "23 settembre", "Equinozio"},
        {day(90), QAccessible::ListItem, "21 dicembre", "Solstizio invernale"},
        {day(180), QAccessible::ListItem, "21 marzo", "Equinozio di primavera"},
        {day(272), QAccessible::ListItem, "21 giugno", "Solstizio estivo"},
        {day(2), QAccessible::ListItem, "24 settembre", ""},
        {day(365), QAccessible::ListItem, "22 settembre", ""},
        {interfaceOf(ui().Label2[Int16(0)]), QAccessible::StaticText, "primavera", ""},
        {interfaceOf(ui().Label2[Int16(3)]), QAccessible::StaticText, "inverno", ""},
    };
    for (const Said& s : said) expectSaid(s);
}

// A day lies where its marker shows, and the ring holds them all.
TEST_F(YearScreenReader, TheDaysLieWhereTheirMarkersShow) {
    for (const WorkedMarker& m : kWorkedMarkers) {
        const velorina::ImageBox& marker = ui().Image1[Int16(m.n)];
        EXPECT_EQ(day(m.n)->rect(), onScreen(window(), m.left, m.top, marker.width(), marker.height())) << m.n;
        EXPECT_TRUE(ring()->rect().contains(day(m.n)->rect())) << m.n;
    }
    const velorina::ImageBox& sun = ui().Image2;
    EXPECT_EQ(interfaceOf(sun)->rect(), onScreen(window(), 5700, 4057.5, sun.width(), sun.height()));
    EXPECT_EQ(interfaceOf(ui().Command1)->rect(), QRect(widgetOf(ui().Command1)->mapToGlobal(QPoint(0, 0)),
                                                        widgetOf(ui().Command1)->size()));
    // The screen reader's hit test finds the day the pointer would reach.
    const auto reached = exposedPointOf(ui().Image1[Int16(90)]);
    ASSERT_TRUE(reached);
    const QPoint p = window()->mapToGlobal(*reached);
    EXPECT_EQ(ring()->childAt(p.x(), p.y()), day(90));
}

// The keys move the focused day, which the screen reader hears of; the day
// that takes the focus is focused, the one that had it no longer.
TEST_F(YearScreenReader, TheFocusedDayIsHeardAndMarkedFocused) {
    QTest::keyClick(widgetOf(ui().Command1), Qt::Key_Tab);
    const auto first = ui().Image1Focus.focusedIndex();
    ASSERT_TRUE(first);
    EXPECT_TRUE(day(first->value())->state().focusable);
    EXPECT_TRUE(day(first->value())->state().focused);
    EXPECT_TRUE(listening.heardOf(QAccessible::Focus, day(first->value())->text(QAccessible::Name)));

    listening.forget();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    EXPECT_TRUE(day(1)->state().focused);
    if (first->value() != 1) {
        EXPECT_FALSE(day(first->value())->state().focused);
    }
    EXPECT_TRUE(listening.heardOf(QAccessible::Focus, "23 settembre"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    EXPECT_TRUE(listening.heardOf(QAccessible::Focus, "22 settembre")) << "round the end of the ring";
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window())->focusChild(), day(365));
}

// A day's press, the screen reader's own action, shades its night as a click
// does, marks the day the pressed one and says what the window now shows.
TEST_F(YearScreenReader, PressingADayShadesItsNightAndSaysSo) {
    QAccessibleActionInterface* actions = day(90)->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_EQ(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    EXPECT_FALSE(day(90)->state().checked);
    EXPECT_TRUE(day(90)->state().checkable);

    // The night runs from the window's left edge: its first column turns dark.
    const auto leftEdge = [this] { return grab(window()).pixel(1, window()->height() / 2); };
    EXPECT_EQ(leftEdge(), rgbOf(0xC0FFFF));
    actions->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(QTest::qWaitFor([&] { return day(90)->state().checked; })) << "the press never ran";
    settle();
    EXPECT_EQ(leftEdge(), rgbOf(0x550050)) << "no night shaded";
    EXPECT_FALSE(day(273)->state().checked);

    const auto checked = std::find_if(listening.heard().begin(), listening.heard().end(), [](const auto& h) {
        return h.type == QAccessible::StateChanged && h.checkedChanged && h.name == "21 dicembre";
    });
    EXPECT_NE(checked, listening.heard().end()) << "no change of the pressed state was heard";
    const auto said = std::find_if(listening.heard().begin(), listening.heard().end(),
                                   [](const auto& h) { return h.type == QAccessible::TextInserted; });
    ASSERT_NE(said, listening.heard().end()) << "the window said nothing";
    EXPECT_TRUE(said->inserted.startsWith("Notte del 21 dicembre: il buio copre il ")) << qPrintable(said->inserted);
    EXPECT_TRUE(said->inserted.endsWith("% della larghezza della finestra")) << qPrintable(said->inserted);
    // What the window said is a notification that shows as it is said.
    EXPECT_TRUE(listening.heardOf(QAccessible::ObjectShow, said->inserted));
    bool notified = false;
    for (const auto& h : listening.heard()) notified |= h.role == QAccessible::Notification && h.name == said->inserted;
    EXPECT_TRUE(notified);

    // A second day's press leaves the first one no longer the pressed one.
    listening.forget();
    day(273)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(QTest::qWaitFor([&] { return day(273)->state().checked; }));
    EXPECT_FALSE(day(90)->state().checked);
    EXPECT_TRUE(listening.heardOf(QAccessible::StateChanged, "21 dicembre"));
}

// A picture's new name reaches a screen reader that has asked of the picture.
TEST(WindowlessScreenReader, APicturesNewNameIsHeard) {
    constexpr velorina::FormDesign kForm{.caption = "nomi", .innerWidth = 3000, .innerHeight = 3000};
    velorina::Form form(kForm);
    velorina::ImageBox picture(form, velorina::ImageDesign{.picture = "page", .left = 300, .top = 300});
    picture.setAccessibleName("prima");
    form.show();
    settle();
    Listening listening;
    ASSERT_EQ(interfaceOf(picture)->text(QAccessible::Name), "prima");
    picture.setAccessibleName("dopo");
    EXPECT_TRUE(listening.heardOf(QAccessible::NameChanged, "dopo"));
    picture.setAccessibleDescription("una pagina");
    EXPECT_EQ(interfaceOf(picture)->text(QAccessible::Description), "una pagina");
}

class ClockScreenReader : public clock_testing::ClockScreenTest {
protected:
    Listening listening;
};

TEST_F(ClockScreenReader, EveryNameAndDescriptionIsTheProgramsOwn) {
    screen.timer1Timer();
    const Said said[] = {
        {interfaceOf(window()), QAccessible::Window, "Orologio 24 ore",
         "Orologio di 24 ore, con il disco del giorno e della notte"},
        {interfaceOf(ui().Command1), QAccessible::Button, "Precedente", "Torna all'anno"},
        {interfaceOf(ui().hScroll1), QAccessible::ScrollBar, "Stagione", "Verso INVERNO: illuminato il 25% del disco"},
        {interfaceOf(ui().PicLuna), QAccessible::Canvas, "Quadrante: illuminato il 25%",
         "Sono le 10:30:17. Invio o Spazio mostra i riconoscimenti"},
        {interfaceOf(ui().Label2[Int16(0)]), QAccessible::StaticText, "Ore: 10", ""},
        {interfaceOf(ui().Label5), QAccessible::StaticText, "INVERNO", ""},
    };
    for (const Said& s : said) expectSaid(s);
    // The hands' time, told in the dial's description, follows the clock.
    time.set(velorina::TimeOfDay{7, 5, 9});
    screen.timer1Timer();
    EXPECT_EQ(interfaceOf(ui().PicLuna)->text(QAccessible::Description),
              "Sono le 7:05:09. Invio o Spazio mostra i riconoscimenti");
}

// The dial and the scroll bar lie where the design puts them; the bar says a
// new value, the dial a new lit share, as they change.
TEST_F(ClockScreenReader, TheControlsLieWhereTheyShowAndSayTheirChanges) {
    EXPECT_EQ(interfaceOf(ui().PicLuna)->rect(), onScreen(window(), 360, 240, 7815, 7695));
    const QWidget* bar = widgetOf(ui().hScroll1);
    EXPECT_EQ(interfaceOf(ui().hScroll1)->rect(), QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size()));
    EXPECT_TRUE(interfaceOf(ui().hScroll1)->state().focusable);
    EXPECT_TRUE(interfaceOf(ui().PicLuna)->state().focusable);

    ui().hScroll1.setValue(Int16(90));
    EXPECT_TRUE(listening.heardOf(QAccessible::NameChanged, "Quadrante: illuminato il 50%"));
    EXPECT_TRUE(listening.heardOf(QAccessible::DescriptionChanged, "Stagione"));
    EXPECT_EQ(interfaceOf(ui().hScroll1)->text(QAccessible::Description), "Verso INVERNO: illuminato il 50% del disco");
}

// The dial's press, by a screen reader or a click, shows the credits in a box
// of the program's name with OK alone.
TEST_F(ClockScreenReader, TheDialsPressShowsTheCredits) {
    BoxAnswerer boxes;
    QAccessibleActionInterface* actions = interfaceOf(ui().PicLuna)->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.seen().empty(); }));
    clickOn(widgetOf(ui().PicLuna));
    ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.seen().size() == 2; }));
    for (const BoxAnswerer::Seen& box : boxes.seen()) {
        EXPECT_EQ(box.title, "Velorina");
        EXPECT_EQ(box.text, "Velorina, orologio di 24 ore: il giorno e la notte su un solo quadrante, per imparare "
                            "guardando.");
        EXPECT_EQ(box.buttons, QMessageBox::Ok);
    }
}

}  // namespace
