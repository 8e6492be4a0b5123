// The ring of days worked from the keyboard: one stop of the Tab order after
// the button, a focused day that the arrows, Home, End and the Page keys
// move, and Enter or Space pressing it, through the screen's own handlers.

#include <gtest/gtest.h>

#include <QDate>
#include <QTest>

#include "canvas/surface_widget.h"
#include "platform/core/string_table.h"
#include "screen_fixture.h"
#include "year_fixture.h"

using namespace testing_support;
using velorina::Int16;

namespace {

// The table's date of day n.
std::string dateOf(int n) { return velorina::loadResString(100 + n); }

// Today as the table writes its dates; 29 February, which it lacks, as the 28th.
std::string todayAsTheTableWritesIt() {
    static const char* const months[] = {"gennaio", "febbraio", "marzo",     "aprile",  "maggio",   "giugno",
                                         "luglio",  "agosto",   "settembre", "ottobre", "novembre", "dicembre"};
    const QDate d = QDate::currentDate();
    const int day = d.month() == 2 && d.day() == 29 ? 28 : d.day();
    return std::to_string(day) + " " + months[d.month() - 1];
}

class RingKeyboardTest : public YearFixture {
protected:
    void SetUp() override {
        showScreen();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, k, mods);
    }
    QWidget* ring() { return widgetOf(ui().Image1Focus); }
    QImage drawing() { return static_cast<velorina::SurfaceWidget*>(window())->image().copy(); }
    std::string title() { return window()->windowTitle().toStdString(); }
};

TEST_F(RingKeyboardTest, TheRingStartsOnTodayAndPointsAtIt) {
    EXPECT_EQ(title(), "Form1");
    key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), ring());
    EXPECT_EQ(ui().Label1.caption(), todayAsTheTableWritesIt());
    EXPECT_TRUE(drawing().isNull() || drawing().pixel(0, 0) == qRgb(255, 255, 192)) << "taking the focus presses nothing";
}

// Each key goes on from where the last one left the focus; the title and
// Label1 follow, as when the pointer moves to that day.
TEST_F(RingKeyboardTest, TheKeysMoveTheFocusedDayRoundTheYear) {
    key(Qt::Key_Tab);
    const struct {
        Qt::Key key;
        int day;
        const char* title;
    } steps[] = {
        {Qt::Key_Home, 1, "Equinozio"},   {Qt::Key_Left, 365, "Velorina"},  {Qt::Key_Right, 1, "Equinozio"},
        {Qt::Key_Down, 2, "Velorina"},    {Qt::Key_Up, 1, "Equinozio"},     {Qt::Key_Up, 365, "Velorina"},
        {Qt::Key_Down, 1, "Equinozio"},   {Qt::Key_PageDown, 31, "Velorina"}, {Qt::Key_PageDown, 61, "Velorina"},
        {Qt::Key_PageUp, 31, "Velorina"}, {Qt::Key_PageUp, 1, "Equinozio"}, {Qt::Key_PageUp, 336, "Velorina"},
        {Qt::Key_PageDown, 1, "Equinozio"}, {Qt::Key_End, 365, "Velorina"}, {Qt::Key_End, 365, "Velorina"},
    };
    for (const auto& s : steps) {
        key(s.key);
        EXPECT_EQ(ui().Image1Focus.focusedIndex(), Int16::from(s.day)) << "key " << s.key;
        EXPECT_EQ(title(), s.title) << "key " << s.key;
        EXPECT_EQ(ui().Label1.caption(), dateOf(s.day)) << "key " << s.key;
    }
    // From day 1, 89 steps on is day 90, the solstice.
    key(Qt::Key_Home);
    for (int i = 0; i < 89; ++i) key(Qt::Key_Right);
    EXPECT_EQ(title(), "Solstizio invernale");
    EXPECT_EQ(ui().Label1.caption(), "21 dicembre");
    // With a modifier, or any other key, nothing moves.
    for (Qt::KeyboardModifiers m : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) key(Qt::Key_Right, m);
    key(Qt::Key_A);
    EXPECT_EQ(ui().Image1Focus.focusedIndex(), Int16(90));
}

// Enter and Space shade the focused day's night exactly as a press of the
// left button on it does.
TEST_F(RingKeyboardTest, EnterAndSpacePressTheFocusedDayAsTheMouseDoes) {
    const auto p = exposedPointOf(ui().Image1[Int16(273)]);
    ASSERT_TRUE(p);
    clickAt(window(), *p);
    settle();
    const QImage byMouse273 = drawing();
    key(Qt::Key_Tab);
    key(Qt::Key_Home);
    for (int i = 0; i < 89; ++i) key(Qt::Key_Right);
    const auto q = exposedPointOf(ui().Image1[Int16(90)]);
    ASSERT_TRUE(q);
    clickAt(window(), *q);
    settle();
    const QImage byMouse90 = drawing();
    ASSERT_NE(byMouse90, byMouse273);
    for (Qt::Key k : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        clickAt(window(), *p);  // the band of 273 again, and the focus on it
        key(Qt::Key_Tab);
        key(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), ring());
        EXPECT_EQ(ui().Image1Focus.focusedIndex(), Int16(273)) << "the mouse's press moved the focused day";
        for (int i = 0; i < 183; ++i) key(Qt::Key_Left);
        ASSERT_EQ(ui().Image1Focus.focusedIndex(), Int16(90));
        key(k);
        settle();
        EXPECT_EQ(drawing(), byMouse90) << "key " << k;
    }
}

// The pointer and the keys stay apart: pointing elsewhere moves no focus,
// and the next key goes on from the focused day.
TEST_F(RingKeyboardTest, ThePointerLeavesTheFocusedDayWhereItWas) {
    key(Qt::Key_Tab);
    key(Qt::Key_Home);
    const auto p = exposedPointOf(ui().Image1[Int16(200)]);
    ASSERT_TRUE(p);
    moveTo(window(), *p);
    EXPECT_EQ(ui().Label1.caption(), dateOf(200));
    key(Qt::Key_Right);
    EXPECT_EQ(ui().Label1.caption(), dateOf(2));
}

}  // namespace

namespace {

// A screen reader's "where am I" is Enter on the keypad. When the screen
// reader is slow to answer Qt's bridge about a key, the bridge says so and
// hands the key to the program: taken as a press, it would shade the day
// the focus is on, and the screen reader would then rightly call that day
// ticked though no one pressed it. Keypad keys handed back so are dropped;
// the same key typed after them still presses.
TEST_F(RingKeyboardTest, AKeypadEnterHandedBackByTheScreenReadersBridgePressesNothing) {
    key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), ring());
    key(Qt::Key_Home);
    for (int i = 0; i < 89; ++i) key(Qt::Key_Right);
    ASSERT_EQ(ui().Image1Focus.focusedIndex(), Int16(90));
    key(Qt::Key_Return);
    settle();
    const QImage pressed90 = drawing();
    // Far enough on that its night's band differs from the pressed day's.
    for (int i = 0; i < 90; ++i) key(Qt::Key_Right);
    settle();
    ASSERT_EQ(ui().Image1Focus.focusedIndex(), Int16(180));
    ASSERT_EQ(drawing(), pressed90);

    qWarning("QSpiApplication::keyEventError: the screen reader did not answer in time");
    key(Qt::Key_Enter, Qt::KeypadModifier);
    settle();
    EXPECT_EQ(drawing(), pressed90) << "the handed-back key pressed the focused day";

    key(Qt::Key_Enter, Qt::KeypadModifier);
    settle();
    EXPECT_NE(drawing(), pressed90) << "a keypad Enter of the user's own pressed nothing";
}

}  // namespace
