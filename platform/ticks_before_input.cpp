/*
 * An event filter on the application object sees each event before its receiver does; for input
 * from the window system it runs the due ticks and paints what they changed.
 */
#include "ticks_before_input.h"

#include <QCoreApplication>
#include <QEvent>

#include "canvas.h"
#include "timer.h"

namespace velorina::detail {

namespace {

bool isInput(QEvent::Type type) {
    switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            return true;
        default:
            return false;
    }
}

class TicksBeforeInput : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // runDueTicks() stands last because it acts: events the program sends itself are not
        // spontaneous and never reach it.
        if (event->spontaneous() && isInput(event->type()) && runDueTicks()) paintPending();
        return false;
    }
};

}  // namespace

void installTicksBeforeInput() {
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new TicksBeforeInput(app));
}

}  // namespace velorina::detail
