// The clock under input that queues up faster than its handlers run: a tick
// that falls due while a handler runs goes ahead of the input queued behind
// it, and what it changed is on the window's pixels before that input is
// handled, not only in the controls.

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>
#include <vector>

#include "clock_fixture.h"

using namespace clock_testing;

namespace {

// What the window shows, as the window system has it: only what has been
// painted since the last frame has changed.
QImage onScreen(QWidget* window) {
    return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// A control's place in its window's device pixels.
QRect deviceRectOf(QWidget* widget) {
    const double dpr = widget->devicePixelRatioF();
    const QRect r(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
    return QRect(QPoint(static_cast<int>(r.x() * dpr), static_cast<int>(r.y() * dpr)),
                 QSize(static_cast<int>(r.width() * dpr), static_cast<int>(r.height() * dpr)));
}

class ClockQueuedInput : public ClockScreenTest {
protected:
    // A key as the window system hands it over when more input is queued
    // behind it: delivered at once, with no turn of the event loop after it,
    // so nothing that was posted meanwhile, a repaint among them, runs.
    void queuedKey(Qt::Key key) {
        QWindow* w = window()->windowHandle();
        qt_handleKeyEvent(w, QEvent::KeyPress, key, Qt::NoModifier);
        qt_handleKeyEvent(w, QEvent::KeyRelease, key, Qt::NoModifier);
    }
    // Whether the clock's timer has come due and waits for its turn.
    bool timerDue() {
        for (QTimer* t : window()->findChildren<QTimer*>())
            if (t->isActive() && t->remainingTime() == 0) return true;
        return false;
    }

    // What each disc drawing does at its pause, in place of waiting.
    std::vector<std::function<void()>> atPauses;
    PauseRecorder slowDrawing{[this] {
        if (atPauses.empty()) return;
        const auto step = std::move(atPauses.front());
        atPauses.erase(atPauses.begin());
        step();
    }};
};

TEST_F(ClockQueuedInput, ATickDueBehindASlowHandlerIsPaintedBeforeTheInputQueuedAfterIt) {
    window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    ASSERT_EQ(QApplication::focusWidget(), bar());
    QWidget* seconds = widgetOf(ui().Label2[velorina::Int16(2)]);
    QWidget* dial = widgetOf(ui().PicLuna);

    std::optional<QImage> beforeTick, afterTick;
    QImage readoutAfterTick, dialAfterTick;
    bool dueInTime = false;
    // The first key's drawing holds the thread until the tick is due, as a
    // drawing of 0.1 s does when the clock turns during it, and the clock
    // turns to a second that nothing has shown yet; the second key's drawing
    // looks at the window, with the tick having run ahead of it.
    atPauses.push_back([&] {
        time.set({10, 30, 42});
        beforeTick = onScreen(window());
        const QDeadlineTimer deadline(3000);
        while (!(dueInTime = timerDue()) && !deadline.hasExpired()) {
        }
    });
    atPauses.push_back([&] {
        afterTick = onScreen(window());
        readoutAfterTick = testing_support::grab(seconds);
        dialAfterTick = testing_support::grab(dial);
    });
    queuedKey(Qt::Key_Down);
    ASSERT_TRUE(dueInTime) << "the clock's timer never came due";
    queuedKey(Qt::Key_Down);
    ASSERT_TRUE(beforeTick && afterTick) << "a key drew no disc";

    EXPECT_EQ(ui().Label2[velorina::Int16(2)].caption(), "42") << "the tick did not run ahead of the key";
    EXPECT_EQ(ui().hScroll1.value(), velorina::Int16(47));
    const QRect readout = deviceRectOf(seconds);
    EXPECT_TRUE(beforeTick->copy(readout) != afterTick->copy(readout)) << "the seconds readout did not change on screen";
    EXPECT_TRUE(afterTick->copy(readout) == readoutAfterTick) << "the seconds readout shows other than it holds";
    // The hands, moved from their design by the tick, show too.
    const QRect box = deviceRectOf(dial);
    EXPECT_TRUE(beforeTick->copy(box) != afterTick->copy(box)) << "the hands did not move on screen";
    EXPECT_TRUE(afterTick->copy(box) == dialAfterTick) << "the dial shows other than it holds";
}

}  // namespace
