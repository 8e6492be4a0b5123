#pragma once

// Helpers for driving screens on the offscreen platform the way the window
// system would: pointer events go to the window, and Qt finds the widget.

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/control.h"
#include "platform/control_widget.h"
#include "platform/form.h"
#include "platform/image_box.h"
#include "platform/windowless_probe.h"

namespace testing_support {

inline int toPixel(double twips) { return static_cast<int>(std::floor(twips / 15.0 + 0.5)); }

using velorina::windowOf;

inline void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

inline QImage grab(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

inline QRgb rgbOf(std::uint32_t bgr) { return qRgb(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

// A point of the window where the control is the topmost widget, so that
// the window system would deliver the pointer to it.
inline std::optional<QPoint> exposedPointOf(const velorina::Control& control) {
    QWidget* w = widgetOf(control);
    QWidget* window = w->window();
    const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (window->childAt(x, y) == w) return QPoint(x, y);
    return std::nullopt;
}

// The same for a picture, which its window paints itself.
inline std::optional<QPoint> exposedPointOf(const velorina::ImageBox& box) {
    const QRect r = velorina::detail::windowRect(box);
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (velorina::detail::reachedAt(box, QPoint(x, y))) return QPoint(x, y);
    return std::nullopt;
}

inline void pointerTo(QWidget* window, QPoint p) { QTest::mouseMove(window->windowHandle(), p); }

inline void pressAt(QWidget* window, QPoint p, Qt::MouseButton button = Qt::LeftButton,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mousePress(window->windowHandle(), button, modifiers, p);
    QTest::mouseRelease(window->windowHandle(), button, modifiers, p);
}

// Answers every message box that opens: prints its text on stderr, then OK.
class BoxAnswerer {
public:
    BoxAnswerer() {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                std::fprintf(stderr, "box [%s]: %s\n", qPrintable(box->windowTitle()), qPrintable(box->text()));
                box->accept();
            }
        });
        timer_.start();
    }

private:
    QTimer timer_;
};

}  // namespace testing_support
