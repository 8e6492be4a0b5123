// The ring of days worked from the keyboard: one stop of the Tab order after
// the button, a focused day that the arrows, Home, End and the Page keys
// move, and Enter or Space pressing it, through the screen's own handlers.

#include <gtest/gtest.h>

#include <deque>
#include <utility>
#include <vector>

#include <QDate>
#include <QKeyEvent>
#include <QPointer>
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

// Qt's bridge to the screen reader, as the program meets it: it takes each
// key from the window system to its window, keeps it while it asks the
// screen reader, then drops it if the screen reader takes it or hands it on
// (posted, as no key from the window system) if not. When an answer comes too
// late, it warns and hands on every key it keeps.
class ScreenReaderBridge : public QObject {
public:
    ScreenReaderBridge() { QCoreApplication::instance()->installEventFilter(this); }
    ~ScreenReaderBridge() override {
        QCoreApplication::instance()->removeEventFilter(this);
        for (auto& k : kept_) delete k.second;
    }
    void answer(bool screenReaderTakesIt) {
        ASSERT_FALSE(kept_.empty());
        const auto [target, key] = kept_.front();
        kept_.pop_front();
        if (screenReaderTakesIt || !target) delete key;
        else QCoreApplication::postEvent(target, key);
    }
    void answerTooLate() {
        qWarning("QSpiApplication::keyEventError  \"org.freedesktop.DBus.Error.NoReply\"");
        while (!kept_.empty()) answer(false);
    }

protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        if ((event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) || !event->spontaneous() ||
            !target->isWindowType())
            return false;
        kept_.emplace_back(target, static_cast<QKeyEvent*>(event)->clone());
        return true;
    }

private:
    std::deque<std::pair<QPointer<QObject>, QKeyEvent*>> kept_;
};

// One step of a case: a key goes down or up at the window system, or the
// screen reader answers for the oldest key the bridge keeps, or too late.
struct Step {
    enum Kind { Down, Up, Takes, LetsPass, TooLate } kind;
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

Step down(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { return {Step::Down, k, m}; }
Step up(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { return {Step::Up, k, m}; }
const Step takes{Step::Takes}, letsPass{Step::LetsPass}, tooLate{Step::TooLate};

struct HandBackCase {
    const char* what;
    std::vector<Step> steps;
    bool pressesTheDay;
};

const HandBackCase kHandBackCases[] = {
    // Orca's desktop layout: "where am I" is Enter on the keypad.
    {"where am I on the keypad, answered late",
     {down(Qt::Key_Enter, Qt::KeypadModifier), up(Qt::Key_Enter, Qt::KeypadModifier), tooLate}, false},
    {"a keypad Enter that the screen reader lets pass",
     {down(Qt::Key_Enter, Qt::KeypadModifier), letsPass, up(Qt::Key_Enter, Qt::KeypadModifier), letsPass}, true},
    // Its laptop layout: Caps Lock and Enter.
    {"Caps Lock and Enter, all answered late",
     {down(Qt::Key_CapsLock), down(Qt::Key_Return), up(Qt::Key_Return), up(Qt::Key_CapsLock), tooLate}, false},
    {"Caps Lock taken in time, Enter with it answered late",
     {down(Qt::Key_CapsLock), takes, down(Qt::Key_Return), up(Qt::Key_Return), up(Qt::Key_CapsLock), tooLate}, false},
    {"Enter with Caps Lock late, Caps Lock let up before Enter",
     {down(Qt::Key_CapsLock), takes, down(Qt::Key_Return), up(Qt::Key_CapsLock), up(Qt::Key_Return), tooLate}, false},
    // Insert, the desktop layout's modifier, with Space (Orca's preferences).
    {"Insert taken in time, Space with it answered late",
     {down(Qt::Key_Insert), takes, down(Qt::Key_Space), up(Qt::Key_Space), up(Qt::Key_Insert), tooLate}, false},
    // The user's own keys.
    {"the user's Enter, answered late", {down(Qt::Key_Return), up(Qt::Key_Return), tooLate}, true},
    {"the user's Enter, let pass in time", {down(Qt::Key_Return), letsPass, up(Qt::Key_Return), letsPass}, true},
    {"the user's Enter late after an Orca command taken in time",
     {down(Qt::Key_CapsLock), takes, down(Qt::Key_Return), takes, up(Qt::Key_Return), takes, up(Qt::Key_CapsLock),
      takes, down(Qt::Key_Return), up(Qt::Key_Return), tooLate},
     true},
    // A screen reader in the desktop layout lets Caps Lock pass: then Caps
    // Lock is the user's, and so is the Enter typed with it.
    {"Enter with a Caps Lock that the screen reader lets pass, answered late",
     {down(Qt::Key_CapsLock), letsPass, up(Qt::Key_CapsLock), letsPass, down(Qt::Key_CapsLock), letsPass,
      down(Qt::Key_Return), up(Qt::Key_Return), up(Qt::Key_CapsLock), tooLate},
     true},
};

// When the screen reader is slow to answer Qt's bridge about a key, the
// bridge warns and hands the key to the program: taken as a press, Orca's
// "where am I" (the keypad's Enter, or Caps Lock with Enter) would shade the
// day the focus is on, and Orca would then rightly call that day ticked
// though no one pressed it. Those are dropped; the user's own keys, late or
// in time, still press.
TEST_F(RingKeyboardTest, KeysHandedBackLateAreTheScreenReadersWhenItsCommands) {
    key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), ring());
    key(Qt::Key_Home);
    for (int i = 0; i < 179; ++i) key(Qt::Key_Right);
    ASSERT_EQ(ui().Image1Focus.focusedIndex(), Int16(180));
    key(Qt::Key_Return);
    ScreenReaderBridge bridge;
    QWindow* const w = window()->windowHandle();
    for (const HandBackCase& c : kHandBackCases) {
        SCOPED_TRACE(c.what);
        // Far enough on that its night's band differs from the pressed day's.
        for (int i = 0; i < 8; ++i) key(Qt::Key_Right);
        settle();
        const QImage before = drawing();
        for (const Step& s : c.steps) {
            switch (s.kind) {
                case Step::Down: QTest::keyPress(w, s.key, s.modifiers); break;
                case Step::Up: QTest::keyRelease(w, s.key, s.modifiers); break;
                case Step::Takes: bridge.answer(true); break;
                case Step::LetsPass: bridge.answer(false); break;
                case Step::TooLate: bridge.answerTooLate(); break;
            }
            settle();
        }
        if (c.pressesTheDay) EXPECT_NE(drawing(), before) << "a key of the user's own pressed nothing";
        else EXPECT_EQ(drawing(), before) << "a key of the screen reader's pressed the focused day";
    }
}

}  // namespace
