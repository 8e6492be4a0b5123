/*
 * Drives widgets for the benchmarks without a user: it drains the event loop, finds a point where
 * the target is topmost, and sends mouse events to the window's handle. Two objects replace the
 * pause handler and the time source while they live. Each puts the previous one back when
 * destroyed, so nested ones must end in reverse order.
 */
#include "bench_support.h"

#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "platform/image_box.h"
#include "platform/windowless_probe.h"

namespace velorina::bench {

void settle() {
    QCoreApplication::processEvents();
    // processEvents leaves deferred deletions alone, so they are sent here; the last pass handles
    // whatever they post.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

QPoint exposedPoint(QWidget* widget) {
    QWidget* window = widget->window();
    const QRect r(widget->mapTo(window, QPoint(0, 0)), widget->size());
    // childAt gives the deepest child, so a widget wholly covered by its own children ends at
    // qFatal.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (window->childAt(x, y) == widget) return QPoint(x, y);
    qFatal("a widget that the pointer cannot reach");
}

QPoint exposedPoint(const ImageBox& picture) {
    const QRect r = velorina::detail::windowRect(picture);
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (velorina::detail::reachedAt(picture, QPoint(x, y))) return QPoint(x, y);
    qFatal("a picture that the pointer cannot reach");
}

void moveTo(QWidget* window, QPoint p) { QTest::mouseMove(window->windowHandle(), p); }

void pressAt(QWidget* window, QPoint p) {
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, p);
}

void releaseAt(QWidget* window, QPoint p) {
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, p);
}

void clickOn(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

PauseCounter::PauseCounter() {
    previous_ = setPauseHandler([this](std::chrono::milliseconds d) {
        ++count_;
        total_ += d;
    });
}

PauseCounter::~PauseCounter() { setPauseHandler(previous_); }

SteppingClock::SteppingClock() {
    previous_ = setTimeOfDaySource([this] {
        const int s = secondOfDay_;
        // Each reading moves the clock on: 3661 gives 1:01:01, the next 1:01:02, and 86399 wraps
        // to 0.
        secondOfDay_ = (secondOfDay_ + 1) % 86400;
        return TimeOfDay{s / 3600, s / 60 % 60, s % 60};
    });
}

SteppingClock::~SteppingClock() { setTimeOfDaySource(previous_); }

}  // namespace velorina::bench
