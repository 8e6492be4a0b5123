// The screens worked from the keyboard alone: where the focus is when a
// window opens, where Tab takes it, what the keys do. Keys go to the widget
// that has the focus, as the window system would send them.

#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

#include "clock_fixture.h"
#include "program_fixture.h"
#include "screen_fixture.h"
#include "screens.h"

using namespace testing_support;
using velorina::Int16;

namespace {

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "nothing has the focus";
    QTest::keyClick(focus, key, modifiers);
}

// The program's two screens, opened on the year screen.
class KeyboardTest : public ProgramFixture {
protected:
    bool onClockScreen() { return screens.clockScreen().loaded() && !screens.yearScreen().loaded(); }
    bool onYearScreen() { return screens.yearScreen().loaded() && !screens.clockScreen().loaded(); }
    // Enter shows the button going down and up before it acts, so it acts
    // from the event loop.
    template <typename Arrived>
    void pressAndWait(Qt::Key key, Arrived arrived) {
        press(key);
        ASSERT_TRUE(QTest::qWaitFor(arrived)) << "key " << key;
        settle();
    }

    clock_testing::PauseRecorder pauses;
};

// The button has the focus when the window opens; Tab goes on to the ring of
// days and back to the button, Shift+Tab the other way.
TEST_F(KeyboardTest, TheYearScreensTabOrderIsTheButtonThenTheRing) {
    QWidget* button = widgetOf(screens.yearScreen().ui()->Command1);
    QWidget* ring = widgetOf(screens.yearScreen().ui()->Image1Focus);
    EXPECT_EQ(QApplication::focusWidget(), button);
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), ring);
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), button);
    press(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), ring);
    press(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), button);
}

TEST_F(KeyboardTest, EnterOrSpaceOnEachButtonSwitchesScreens) {
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        ASSERT_EQ(QApplication::focusWidget(), widgetOf(screens.yearScreen().ui()->Command1));
        pressAndWait(key, [this] { return onClockScreen(); });
        // On the clock screen the scroll bar has the focus; the button is
        // two Tabs on.
        ASSERT_EQ(QApplication::focusWidget(), widgetOf(screens.clockScreen().ui()->hScroll1)) << key;
        press(Qt::Key_Tab);
        press(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), widgetOf(screens.clockScreen().ui()->Command1)) << key;
        pressAndWait(key, [this] { return onYearScreen(); });
    }
}

TEST_F(KeyboardTest, OtherKeysOnTheButtonDoNotSwitch) {
    for (Qt::Key key : {Qt::Key_A, Qt::Key_Escape, Qt::Key_Down, Qt::Key_Home}) press(key);
    settle();
    EXPECT_TRUE(onYearScreen());
}

// Ctrl+Q closes the window that shows, as its close box does: the program
// ends, from either screen, whichever control has the focus.
TEST_F(KeyboardTest, CtrlQEndsTheProgramFromEitherScreen) {
    for (bool onClock : {false, true}) {
        if (onClock) {
            pressAndWait(Qt::Key_Space, [this] { return onClockScreen(); });
            press(Qt::Key_Tab);
        }
        QWidget* window = onClock ? windowOf(screens.clockScreen().ui()->form) : windowOf(screens.yearScreen().ui()->form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QTimer::singleShot(0, [window] { QTest::keyClick(window->windowHandle(), Qt::Key_Q, Qt::ControlModifier); });
        // Should the program not end, the test does, with a status that tells.
        QTimer stop;
        stop.callOnTimeout([] { QCoreApplication::exit(1); });
        stop.start(5000);
        EXPECT_EQ(QApplication::exec(), 0) << onClock;
        EXPECT_EQ(velorina::Screen::loadedScreens(), 0) << onClock;
        if (!onClock) {
            screens.yearScreen().show();
            settle();
        }
    }
}

TEST_F(KeyboardTest, QWithoutCtrlDoesNotClose) {
    QTest::keyClick(windowOf(screens.yearScreen().ui()->form)->windowHandle(), Qt::Key_Q);
    QTest::keyClick(windowOf(screens.yearScreen().ui()->form)->windowHandle(), Qt::Key_Q, Qt::AltModifier);
    settle();
    EXPECT_TRUE(onYearScreen());
}

class ClockKeyboardTest : public clock_testing::ClockScreenTest {
protected:
    QWidget* focus() { return QApplication::focusWidget(); }
};

TEST_F(ClockKeyboardTest, TabRunsFromTheScrollBarToTheDialToTheButtonAndBack) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    const std::vector<QWidget*> order = {widgetOf(ui().hScroll1), widgetOf(ui().PicLuna), widgetOf(ui().Command1)};
    ASSERT_EQ(focus(), order[0]) << "the scroll bar has the focus when the window opens";
    for (std::size_t i = 1; i <= order.size(); ++i) {
        press(Qt::Key_Tab);
        EXPECT_EQ(focus(), order[i % order.size()]) << "Tab " << i;
    }
    for (std::size_t i = 1; i <= order.size(); ++i) {
        press(Qt::Key_Backtab);
        EXPECT_EQ(focus(), order[(order.size() - i) % order.size()]) << "Shift+Tab " << i;
    }
}

// Each key moves the value from where the last one left it; a move redraws
// the disc for the new value through Text1's Change, a key at an end
// changes nothing.
TEST_F(ClockKeyboardTest, KeysOnTheScrollBarMoveTheValueAndRedrawTheDisc) {
    const struct {
        Qt::Key key;
        int value;
    } steps[] = {
        {Qt::Key_Down, 46},     {Qt::Key_Right, 47}, {Qt::Key_PageDown, 48}, {Qt::Key_Up, 47},
        {Qt::Key_Left, 46},     {Qt::Key_PageUp, 45}, {Qt::Key_Up, 45},      {Qt::Key_PageUp, 45},
        {Qt::Key_End, 140},     {Qt::Key_Down, 140}, {Qt::Key_PageDown, 140}, {Qt::Key_Up, 139},
        {Qt::Key_PageUp, 138},  {Qt::Key_Home, 45},  {Qt::Key_Home, 45},
    };
    ASSERT_EQ(focus(), widgetOf(ui().hScroll1));
    int value = 45;
    for (const auto& s : steps) {
        const int drawingsBefore = pauses.count();
        press(s.key);
        EXPECT_EQ(ui().hScroll1.value(), Int16::from(s.value)) << "key " << s.key;
        EXPECT_EQ(pauses.count(), drawingsBefore + (s.value != value ? 1 : 0)) << "key " << s.key;
        expectDiscFor(s.value);
        value = s.value;
    }
}

TEST_F(ClockKeyboardTest, TheDialTakesTheFocusWithoutChangingAnything) {
    press(Qt::Key_Tab);
    ASSERT_EQ(focus(), widgetOf(ui().PicLuna));
    const QImage before = clock_testing::dialDrawing(ui());
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_End, Qt::Key_A}) press(key);
    EXPECT_EQ(ui().hScroll1.value(), Int16(45));
    EXPECT_EQ(clock_testing::dialDrawing(ui()), before);
    EXPECT_FALSE(yearScreenShown());
}

// Enter and Space on the dial do what a click does: the credit box, and
// nothing else. A key held down opens it once. Each box takes the focus while
// it shows, so the keys go to the dial itself.
TEST_F(ClockKeyboardTest, EnterOrSpaceOnTheDialOpensTheCreditBoxAsAClickDoes) {
    clock_testing::BoxAnswerer boxes;
    press(Qt::Key_Tab);
    QWidget* dial = widgetOf(ui().PicLuna);
    ASSERT_EQ(focus(), dial);
    const auto point = exposedPointOf(ui().PicLuna);
    ASSERT_TRUE(point);
    clickAt(window(), *point);
    ASSERT_EQ(boxes.seen().size(), 1u);
    const clock_testing::BoxAnswerer::Seen byClick = boxes.seen()[0];
    const QImage before = clock_testing::drawingOf(ui().PicLuna);
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) QTest::keyClick(dial, key);
    QTest::keyPress(dial, Qt::Key_Space);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ", true);
    QApplication::sendEvent(dial, &repeat);
    QTest::keyRelease(dial, Qt::Key_Space);
    ASSERT_EQ(boxes.seen().size(), 5u);
    for (const auto& seen : boxes.seen()) {
        EXPECT_EQ(seen.title, byClick.title);
        EXPECT_EQ(seen.text, byClick.text);
    }
    QTest::keyClick(dial, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(boxes.seen().size(), 5u) << "Ctrl+Space is not a press";
    EXPECT_EQ(clock_testing::drawingOf(ui().PicLuna), before);
    EXPECT_EQ(ui().hScroll1.value(), Int16(45));
}

}  // namespace
