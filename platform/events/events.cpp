/*
 * Turns Qt's mouse and key events into the numbers and twips that handlers take, counts the
 * handlers that are running, and ends the program on a fatal error. An error caught by guarded
 * reaches reportFatal, which sets a flag that makes later guarded calls return at once. The flag,
 * the handler count and the catch-up function are plain globals without locks, so this belongs on
 * the event thread.
 */
#include "events.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

#include "core/pixels.h"
#include "fitting_box.h"
#include "core/program_name.h"

namespace velorina {

namespace {
bool ending = false;
}

bool endingAfterError() { return ending; }

void reportFatal(const std::exception& error) {
    if (ending) return;
    // Set before the box opens, because its event loop still delivers events: their handlers must
    // not run, and a second error must not open another box.
    ending = true;
    std::fprintf(stderr, "%s: %s\n", kProgramName.data(), error.what());
#if defined(Q_OS_WASM)
    // A page runs no event loop inside another: the program ends once the
    // box is closed.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        auto* box = new detail::FittingMessageBox(QMessageBox::Critical, QString::fromUtf8(kProgramName.data(), kProgramName.size()),
                                    QString::fromUtf8(error.what()), QMessageBox::Ok);
        // show() returns at once, so the box lives on the heap and deletes itself when closed.
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::ApplicationModal);
        QObject::connect(box, &QMessageBox::finished, [] { QCoreApplication::exit(kFatalExitStatus); });
        box->show();
        return;
    }
#else
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        detail::FittingMessageBox box(QMessageBox::Critical, QString::fromUtf8(kProgramName.data(), kProgramName.size()),
                        QString::fromUtf8(error.what()), QMessageBox::Ok);
        box.setWindowModality(Qt::ApplicationModal);
        box.exec();
    }
#endif
    // Reached after the box is closed, or directly when there is no QApplication to show one.
    QCoreApplication::exit(kFatalExitStatus);
}

namespace detail {

namespace {

Int16 buttonNumber(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton: return Int16(1);
        case Qt::RightButton: return Int16(2);
        case Qt::MiddleButton: return Int16(4);
        default: return Int16(0);
    }
}

Int16 buttonState(Qt::MouseButtons buttons) {
    std::int16_t state = 0;
    if (buttons & Qt::LeftButton) state |= 1;
    if (buttons & Qt::RightButton) state |= 2;
    if (buttons & Qt::MiddleButton) state |= 4;
    return Int16(state);
}

Int16 shiftState(Qt::KeyboardModifiers modifiers) {
    std::int16_t state = 0;
    if (modifiers & Qt::ShiftModifier) state |= 1;
    if (modifiers & Qt::ControlModifier) state |= 2;
    if (modifiers & Qt::AltModifier) state |= 4;
    return Int16(state);
}

}  // namespace

MouseEvent toMouseEvent(const QMouseEvent* event, QPoint innerOrigin) {
    // A press or release reports the one button that changed. A move has no such button, so it
    // reports the sum of those held: left and right give 1 + 2 = 3.
    const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick ||
                       event->type() == QEvent::MouseButtonRelease;
    // With the inner origin at (5, 4), a pointer at (25, 14) is at (20, 10) inside, which is 300
    // by 150 twips.
    const QPointF p = event->position() - QPointF(innerOrigin);
    return MouseEvent{
        .button = press ? buttonNumber(event->button()) : buttonState(event->buttons()),
        .shift = shiftState(event->modifiers()),
        .x = twipsOf(p.x()),
        .y = twipsOf(p.y()),
    };
}

namespace {
int handlersRunning = 0;
void (*catchUp)() = nullptr;
}

void catchUpBeforeHandlers(void (*run)()) { catchUp = run; }

HandlerRun::HandlerRun(bool tick) {
    // The count is still 0 while catchUp runs, so a HandlerRun made in there must be marked as a
    // tick, or it would call catchUp again.
    if (handlersRunning == 0 && !tick && catchUp) catchUp();
    ++handlersRunning;
}

HandlerRun::~HandlerRun() { --handlersRunning; }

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

bool heldBackByABox(const QWidget* widget) {
    const QWidget* box = QApplication::activeModalWidget();
    // Widgets inside the active box have it as their window and stay usable.
    return box != nullptr && widget->window() != box;
}

bool isPressKey(const QKeyEvent* event) {
    const int key = event->key();
    const bool pressKey = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    // The keypad's Enter carries KeypadModifier, so that bit is masked out; Shift+Space still
    // fails.
    return pressKey && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

}  // namespace detail

}  // namespace velorina
