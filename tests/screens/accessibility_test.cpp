// What a screen reader finds on each screen, read back through Qt's
// accessibility, the interfaces that Qt's AT-SPI bridge hands to the desktop:
// every control that shows has a role and a name in Italian.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QDate>
#include <QLabel>
#include <QLocale>
#include <QTest>
#include <set>

#include "clock_fixture.h"
#include "platform/image_box.h"
#include "platform/label.h"
#include "platform/services.h"
#include "screen_fixture.h"
#include "year/year_screen.h"
#include "year_fixture.h"

using namespace testing_support;
using velorina::Int16;

namespace {

struct Accessible {
    QAccessible::Role role;
    QString name;
    bool hidden;
};

Accessible accessibleOf(QAccessibleInterface* iface) {
    if (!iface) {
        ADD_FAILURE() << "no accessible interface";
        return {QAccessible::NoRole, {}, true};
    }
    return {iface->role(), iface->text(QAccessible::Name), static_cast<bool>(iface->state().invisible)};
}

Accessible accessibleOf(QWidget* widget) { return accessibleOf(QAccessible::queryAccessibleInterface(widget)); }
Accessible accessibleOf(const velorina::Control& control) { return accessibleOf(widgetOf(control)); }
Accessible accessibleOf(const velorina::ImageBox& box) { return accessibleOf(velorina::detail::accessibleOf(box)); }

// Every object below the window that shows: one of the roles of the
// program's kinds of control, and a name. Returns how many there are.
int expectEveryShownObjectNamed(QAccessibleInterface* parent) {
    static const std::set<QAccessible::Role> kinds = {QAccessible::Button, QAccessible::StaticText,
                                                      QAccessible::Graphic, QAccessible::Canvas,
                                                      QAccessible::ScrollBar, QAccessible::List,
                                                      QAccessible::ListItem};
    int shown = 0;
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface* child = parent->child(i);
        if (child->state().invisible) continue;
        ++shown;
        EXPECT_TRUE(kinds.contains(child->role())) << "role " << child->role() << " of "
                                                   << qPrintable(child->text(QAccessible::Name));
        EXPECT_FALSE(child->text(QAccessible::Name).isEmpty()) << "role " << child->role();
        shown += expectEveryShownObjectNamed(child);
    }
    return shown;
}

// Every object under the interface, at any depth, that does not show.
std::vector<QString> hiddenBelow(QAccessibleInterface* parent) {
    std::vector<QString> hidden;
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface* child = parent->child(i);
        if (child->state().invisible) hidden.push_back(child->text(QAccessible::Name));
        for (const QString& below : hiddenBelow(child)) hidden.push_back(below);
    }
    return hidden;
}

// The desktop finds the window under the program, as AT-SPI does.
void expectWindowOfTheProgram(QWidget* window, const QString& name) {
    const Accessible a = accessibleOf(window);
    EXPECT_EQ(a.role, QAccessible::Window);
    EXPECT_EQ(a.name, name);
    QAccessibleInterface* program = QAccessible::queryAccessibleInterface(qApp);
    ASSERT_NE(program, nullptr);
    EXPECT_GE(program->indexOfChild(QAccessible::queryAccessibleInterface(window)), 0);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(window)->text(QAccessible::Description).isEmpty());
}

class YearAccessibility : public YearFixture {
protected:
    void SetUp() override { showScreen(); }
};

TEST_F(YearAccessibility, TheWindowAndItsControlsSayWhatTheyAre) {
    // A name that says what the window is, where its title says "Form1".
    expectWindowOfTheProgram(window(), "Velorina: l'anno e le sue notti");
    const struct {
        Accessible found;
        QAccessible::Role role;
        QString name;
    } cases[] = {
        {accessibleOf(ui().Command1), QAccessible::Button, "Orologio 24 ore"},
        {accessibleOf(ui().Label2[Int16(0)]), QAccessible::StaticText, "primavera"},
        {accessibleOf(ui().Label2[Int16(1)]), QAccessible::StaticText, "estate"},
        {accessibleOf(ui().Label2[Int16(2)]), QAccessible::StaticText, "autunno"},
        {accessibleOf(ui().Label2[Int16(3)]), QAccessible::StaticText, "inverno"},
        {accessibleOf(ui().Label1), QAccessible::StaticText, QLocale::system().toString(QDate::currentDate(), QLocale::LongFormat)},
        {accessibleOf(ui().Image2), QAccessible::Graphic, "Sole"},
    };
    for (const auto& c : cases) {
        const Accessible& a = c.found;
        EXPECT_EQ(a.role, c.role) << qPrintable(c.name);
        EXPECT_EQ(a.name, c.name);
        EXPECT_FALSE(a.hidden) << qPrintable(c.name);
    }
    EXPECT_TRUE(accessibleOf(ui().Image1[Int16(0)]).hidden) << "the markers' template never shows";
    // The button, the four seasons, the date, the Sun, and the list of the 365 days.
    EXPECT_EQ(expectEveryShownObjectNamed(QAccessible::queryAccessibleInterface(window())), 1 + 4 + 1 + 1 + 1 + 365);
}

TEST_F(YearAccessibility, TheMarkersTemplateIsNotInTheTree) {
    EXPECT_EQ(hiddenBelow(QAccessible::queryAccessibleInterface(window())), std::vector<QString>{});
}

TEST_F(YearAccessibility, EachDayIsNamedByItsDate) {
    const struct {
        int n;
        const char* date;
    } days[] = {{1, "23 settembre"}, {90, "21 dicembre"}, {101, "1 gennaio"},
                {180, "21 marzo"},   {272, "21 giugno"},  {365, "22 settembre"}};
    for (const auto& d : days) {
        const Accessible a = accessibleOf(ui().Image1[Int16(d.n)]);
        EXPECT_EQ(a.role, QAccessible::ListItem) << d.n;
        EXPECT_EQ(a.name, QString::fromUtf8(d.date)) << d.n;
    }
    // All in one list, each at its place in the ring, which is its position there.
    QAccessibleInterface* list = velorina::detail::accessibleOf(ui().Image1[Int16(1)])->parent();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    EXPECT_EQ(list->childCount(), 365);
    EXPECT_EQ(list->parent(), QAccessible::queryAccessibleInterface(window()));
    for (int n : {1, 90, 180, 365}) {
        QAccessibleInterface* day = velorina::detail::accessibleOf(ui().Image1[Int16(n)]);
        EXPECT_EQ(list->indexOfChild(day), n - 1);
        EXPECT_EQ(list->child(n - 1), day);
    }
    std::set<QString> names;
    for (int n = 1; n <= 365; ++n) names.insert(accessibleOf(ui().Image1[Int16(n)]).name);
    EXPECT_EQ(names.size(), 365u) << "every day its own date";
}

// The names are for screen readers only: the window keeps its title and the
// day under the pointer still names itself there and in the date label.
TEST_F(YearAccessibility, NamingChangesNothingThatShows) {
    EXPECT_EQ(window()->windowTitle(), "Form1");
    const auto p = exposedPointOf(ui().Image1[Int16(90)]);
    ASSERT_TRUE(p);
    moveTo(window(), *p);
    EXPECT_EQ(window()->windowTitle(), "Solstizio invernale");
    EXPECT_EQ(ui().Label1.caption(), "21 dicembre");
    EXPECT_EQ(accessibleOf(ui().Label1).name, "21 dicembre");
}

class ClockAccessibility : public clock_testing::ClockScreenTest {};

TEST_F(ClockAccessibility, TheWindowAndItsControlsSayWhatTheyAre) {
    expectWindowOfTheProgram(window(), "Orologio 24 ore");
    const struct {
        const velorina::Control* control;
        QAccessible::Role role;
        QString name;
    } cases[] = {
        {&ui().Command1, QAccessible::Button, "Precedente"},
        {&ui().hScroll1, QAccessible::ScrollBar, "Stagione"},
        {&ui().PicLuna, QAccessible::Canvas, "Quadrante: illuminato il 25%"},
        {&ui().Label2[Int16(0)], QAccessible::StaticText, "Ore: 0"},
        {&ui().Label2[Int16(1)], QAccessible::StaticText, "Minuti: 0"},
        {&ui().Label2[Int16(2)], QAccessible::StaticText, "Secondi: 0"},
        {&ui().Label4, QAccessible::StaticText, QString::fromStdString(velorina::longDate(velorina::today()))},
        {&ui().Label5, QAccessible::StaticText, "INVERNO"},
        {&ui().Label6, QAccessible::StaticText, "ESTATE"},
        {&ui().Label1[Int16(1)], QAccessible::StaticText, "24"},
        {&ui().Label1[Int16(7)], QAccessible::StaticText, "6"},
    };
    for (const auto& c : cases) {
        const Accessible a = accessibleOf(*c.control);
        EXPECT_EQ(a.role, c.role) << qPrintable(c.name);
        EXPECT_EQ(a.name, c.name);
        EXPECT_FALSE(a.hidden) << qPrintable(c.name);
    }
    for (const velorina::Label* hidden : {&ui().Text1, &ui().text2, &ui().Label1[Int16(0)]})
        EXPECT_TRUE(accessibleOf(*hidden).hidden);
    // Button, scroll bar and dial; three readouts, the date, the two seasons;
    // the 24 numerals inside the dial. The readouts say their headings, which
    // are not listed again.
    EXPECT_EQ(expectEveryShownObjectNamed(QAccessible::queryAccessibleInterface(window())), 3 + 3 + 1 + 2 + 24);
    QAccessibleInterface* clockWindow = QAccessible::queryAccessibleInterface(window());
    for (Int16 i : {0, 1, 2})
        EXPECT_LT(clockWindow->indexOfChild(QAccessible::queryAccessibleInterface(widgetOf(ui().Label3[i]))), 0)
            << "heading " << i.value();
}

// Text1, the hint text2 and the numerals' template never show.
TEST_F(ClockAccessibility, HiddenLabelsAreNotInTheTree) {
    EXPECT_EQ(hiddenBelow(QAccessible::queryAccessibleInterface(window())), std::vector<QString>{});
}

// A screen reader's press on the dial does what a click does, once it has
// had its answer.
TEST_F(ClockAccessibility, TheDialsPressOpensTheCreditBox) {
    clock_testing::BoxAnswerer boxes;
    QAccessibleActionInterface* actions = QAccessible::queryAccessibleInterface(widgetOf(ui().PicLuna))->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(boxes.seen().empty()) << "the box would hold the screen reader's answer back";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.seen().empty(); }));
    EXPECT_EQ(boxes.seen().front().title, "Velorina");
    EXPECT_EQ(ui().hScroll1.value(), Int16(45));
    // The scroll bar has nothing to press.
    QAccessibleActionInterface* bar = QAccessible::queryAccessibleInterface(widgetOf(ui().hScroll1))->actionInterface();
    EXPECT_TRUE(!bar || !bar->actionNames().contains(QAccessibleActionInterface::pressAction()));
}

TEST_F(ClockAccessibility, TheReadoutsSayWhetherTheyShowHoursMinutesOrSeconds) {
    screen.timer1Timer();
    EXPECT_EQ(accessibleOf(ui().Label2[Int16(0)]).name, "Ore: 10");
    EXPECT_EQ(accessibleOf(ui().Label2[Int16(1)]).name, "Minuti: 30");
    EXPECT_EQ(accessibleOf(ui().Label2[Int16(2)]).name, "Secondi: 17");
    time.set(velorina::TimeOfDay{23, 5, 9});
    screen.timer1Timer();
    EXPECT_EQ(accessibleOf(ui().Label2[Int16(0)]).name, "Ore: 23");
    EXPECT_EQ(accessibleOf(ui().Label2[Int16(1)]).name, "Minuti: 5");
    EXPECT_EQ(accessibleOf(ui().Label2[Int16(2)]).name, "Secondi: 9");
    // What shows is the bare number, as designed.
    EXPECT_EQ(static_cast<QLabel*>(widgetOf(ui().Label2[Int16(0)]))->text(), "23");
}

// The lit share is the scroll value over 180.
TEST_F(ClockAccessibility, TheDialSaysHowMuchOfTheDiscIsLit) {
    const struct {
        int value;
        const char* name;
    } cases[] = {{90, "Quadrante: illuminato il 50%"},
                 {140, "Quadrante: illuminato il 78%"},
                 {99, "Quadrante: illuminato il 55%"},
                 {45, "Quadrante: illuminato il 25%"}};
    for (const auto& c : cases) {
        ui().hScroll1.setValue(Int16::from(c.value));
        EXPECT_EQ(accessibleOf(ui().PicLuna).name, c.name) << c.value;
    }
}

TEST_F(ClockAccessibility, TheScrollBarGivesItsValueAndRange) {
    QAccessibleValueInterface* value = QAccessible::queryAccessibleInterface(bar())->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->minimumValue().toInt(), 45);
    EXPECT_EQ(value->maximumValue().toInt(), 140);
    EXPECT_EQ(value->currentValue().toInt(), 45);
    ui().hScroll1.setValue(Int16(100));
    EXPECT_EQ(value->currentValue().toInt(), 100);
}

// The value with what it means: which heading it lies nearer, and the share of
// the disc it lights, whether the value comes from a key, a drag or the code.
TEST_F(ClockAccessibility, TheScrollBarSaysWhichEndItLeansToAndHowMuchOfTheDiscIsLit) {
    const auto description = [this] { return QAccessible::queryAccessibleInterface(bar())->text(QAccessible::Description); };
    EXPECT_EQ(description(), "Verso INVERNO: illuminato il 25% del disco");
    const struct {
        int value;
        const char* text;
    } cases[] = {{46, "Verso INVERNO: illuminato il 26% del disco"},
                 {92, "Verso INVERNO: illuminato il 51% del disco"},
                 {93, "Verso ESTATE: illuminato il 52% del disco"},
                 {140, "Verso ESTATE: illuminato il 78% del disco"}};
    for (const auto& c : cases) {
        ui().hScroll1.setValue(Int16::from(c.value));
        EXPECT_EQ(description(), c.text) << c.value;
    }
    QTest::keyClick(bar(), Qt::Key_Home);
    EXPECT_EQ(description(), "Verso INVERNO: illuminato il 25% del disco");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(bar())->text(QAccessible::Name), "Stagione");
}

// A screen reader asking what lies at a point of the screen finds what the
// pointer would reach there: the topmost shown picture, a hidden one let
// through, a label above a picture before it, and no picture on the
// background.
TEST(WindowlessAccessibility, ThePictureAtAPointIsTheOneThePointerReaches) {
    constexpr velorina::FormDesign kForm{.caption = "punti", .innerWidth = 6000, .innerHeight = 4500};
    constexpr velorina::ImageDesign kPicture{.picture = "page", .left = 3000, .top = 1500, .width = 120,
                                             .height = 480, .stretch = true};
    velorina::Form form(kForm);
    form.show();
    settle();
    velorina::ImageDesign shifted = kPicture;
    shifted.left = kPicture.left + 60;  // half over the first one
    velorina::ImageBox under(form, kPicture), over(form, shifted);
    under.setAccessibleName("sotto");
    over.setAccessibleName("sopra");
    velorina::Label label(form, velorina::LabelDesign{.caption = "etichetta", .left = 3000, .top = 1800,
                                                      .width = 30, .height = 30});
    settle();
    QWidget* window = windowOf(form);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(window);
    const auto nameAt = [&](QPoint p) {
        QAccessibleInterface* found = iface->childAt(window->mapToGlobal(p).x(), window->mapToGlobal(p).y());
        return found ? found->text(QAccessible::Name).toStdString() : std::string("nessuno");
    };
    // The pictures are 8 x 32 pixels from (200, 100) and (204, 100); the
    // label covers (200, 120) and a pixel more each way.
    EXPECT_EQ(nameAt(QPoint(201, 101)), "sotto");
    EXPECT_EQ(nameAt(QPoint(206, 101)), "sopra");
    EXPECT_EQ(nameAt(QPoint(200, 120)), "etichetta");
    EXPECT_EQ(nameAt(QPoint(300, 300)), "nessuno");
    over.setVisible(false);
    EXPECT_EQ(nameAt(QPoint(206, 101)), "sotto");
}

}  // namespace
