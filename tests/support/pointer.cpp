/*
 * Finds a point where the pointer reaches a widget or picture, and sends input there through the
 * window's native handle, so that Qt picks the receiver. A test takes a point from
 * exposedPointOf(), in window coordinates, and passes it with the same window to the move, press
 * and release calls; clickOn() alone skips this route.
 */
#include "pointer.h"

#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "widgets_p.h"
#include "platform/image_box.h"
#include "windowless_probe.h"

namespace testing_support {

void settle() {
    QCoreApplication::processEvents();
    // processEvents() can leave deferred deletions queued, so they are sent by type; the second
    // pass then delivers the repaints they cause.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

std::optional<QPoint> exposedPointOf(QWidget* widget) {
    QWidget* window = widget->window();
    const QRect r(widget->mapTo(window, QPoint(0, 0)), widget->size());
    // A widget of height 0 has bottom() = top() - 1, so nothing is scanned. A window passed as its
    // own widget gives none, since childAt() returns only children.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (window->childAt(x, y) == widget) return QPoint(x, y);
    return std::nullopt;
}

std::optional<QPoint> exposedPointOf(const velorina::Control& control) {
    return exposedPointOf(velorina::widgetOf(control));
}

std::optional<QPoint> exposedPointOf(const velorina::ImageBox& box) {
    const QRect r = velorina::detail::windowRect(box);
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (velorina::detail::reachedAt(box, QPoint(x, y))) return QPoint(x, y);
    return std::nullopt;
}

// windowHandle() is null until the native window exists, so the window must be a top-level one
// already created.
void moveTo(QWidget* window, QPoint p) { QTest::mouseMove(window->windowHandle(), p); }

void pressAt(QWidget* window, QPoint p, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    QTest::mousePress(window->windowHandle(), button, modifiers, p);
}

void releaseAt(QWidget* window, QPoint p, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    QTest::mouseRelease(window->windowHandle(), button, modifiers, p);
}

void clickAt(QWidget* window, QPoint p, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    pressAt(window, p, button, modifiers);
    releaseAt(window, p, button, modifiers);
}

void clickOn(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

}  // namespace testing_support
