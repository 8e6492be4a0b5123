// A flood of keys on the scroll bar: the keys that queued up while the disc
// was drawn move the bar each, and the disc is drawn once for all of them, at
// the latest value, so the program never falls more than one drawing behind
// its input. Each key carries the time it was made, as the window system's
// keys do; keys made before a drawing ended were queued behind it.

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTest>
#include <chrono>
#include <thread>

#include "clock_fixture.h"

using namespace clock_testing;
using velorina::Int16;

namespace {

quint64 nowMs() {
    using namespace std::chrono;
    return static_cast<quint64>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

class ClockKeyFlood : public ClockScreenTest {
protected:
    // A key pressed and let go, made at `madeAt` on the window system's clock.
    void keyMadeAt(Qt::Key key, quint64 madeAt) {
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent e(type, key, Qt::NoModifier);
            e.setTimestamp(madeAt);
            QApplication::sendEvent(bar(), &e);
        }
    }
    // The disc's drawings since the screen was loaded: each new text of
    // Text1 draws the disc once.
    int drawings() const { return drawings_; }

private:
    int drawings_ = 0;
    // Each drawing holds the thread, as its pause does: a fifth of the real
    // one, enough for the clocks that are read to the millisecond.
    PauseRecorder holds{[] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }};
    void SetUp() override {
        ClockScreenTest::SetUp();
        ui().Text1.onChange = [this, draw = ui().Text1.onChange] {
            ++drawings_;
            draw();
        };
    }
};

TEST_F(ClockKeyFlood, KeysQueuedBehindADrawingAreDrawnOnceAtTheLatestValue) {
    const quint64 flood = nowMs();
    keyMadeAt(Qt::Key_Down, flood);
    EXPECT_EQ(ui().hScroll1.value(), Int16(46));
    EXPECT_EQ(ui().Text1.caption(), "46") << "a key with nothing before it is drawn at once";
    const int first = drawings();
    EXPECT_EQ(first, 1);

    // Made with the first: they waited in the queue while its disc was drawn.
    for (int i = 0; i < 20; ++i) keyMadeAt(Qt::Key_Down, flood);
    EXPECT_EQ(ui().hScroll1.value(), Int16(66)) << "each key moves the bar";
    EXPECT_EQ(drawings(), first) << "a drawing for a key that was queued";
    testing_support::settle();
    EXPECT_EQ(drawings(), first + 1);
    EXPECT_EQ(ui().Text1.caption(), "66");
    expectDiscFor(66);

    // A key made after that drawing is drawn at once, as the first was.
    keyMadeAt(Qt::Key_Up, nowMs() + 1);
    EXPECT_EQ(ui().Text1.caption(), "65");
    EXPECT_EQ(drawings(), first + 2);
    testing_support::settle();
    EXPECT_EQ(drawings(), first + 2) << "nothing was left to draw";
    expectDiscFor(65);
}

// Ctrl+Q behind 400 queued keys: the keys cost a drawing between them all,
// and the window closes after it.
TEST_F(ClockKeyFlood, CtrlQBehindFourHundredQueuedKeysClosesAfterOneDrawing) {
    const quint64 flood = nowMs();
    keyMadeAt(Qt::Key_Home, flood);
    for (int i = 0; i < 400; ++i) keyMadeAt(i % 2 ? Qt::Key_Up : Qt::Key_Down, flood);
    keyMadeAt(Qt::Key_End, flood);
    EXPECT_EQ(ui().hScroll1.value(), Int16(140));
    bool closed = false;
    ui().form.onUserClose = [&] { closed = true; };
    QTest::keyClick(window(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(closed);
    EXPECT_LE(drawings(), 1) << "the queued keys were drawn one by one";
    testing_support::settle();
    EXPECT_LE(drawings(), 2);
    expectDiscFor(140);
}

// Qt's own key events in a test carry no time: nothing tells them queued, and
// each is drawn, as before.
TEST_F(ClockKeyFlood, KeysWithoutATimeAreEachDrawn) {
    for (int i = 0; i < 3; ++i) QTest::keyClick(bar(), Qt::Key_Down);
    EXPECT_EQ(drawings(), 3);
    EXPECT_EQ(ui().Text1.caption(), "48");
}

}  // namespace
