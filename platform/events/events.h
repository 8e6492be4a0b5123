#pragma once

// How a Qt event becomes a call of a screen's handler,
// and how an error that reaches Qt's frames ends the program.

#include "platform_internal.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <exception>
#include <functional>
#include <stdexcept>

#include "core/handler.h"
#include "core/mouse.h"

namespace velorina {

inline constexpr int kFatalExitStatus = 1;

// True once a fatal error has been reported: from then on no handler runs.
bool endingAfterError();

// Shows the error and asks the event loop to end with a non-zero status.
void reportFatal(const std::exception& error);

// Runs a piece of our code on behalf of Qt. A RuntimeError (or anything else
// thrown) is shown in a modal box, then the program is made to end with a
// non-zero status. Returns false if the call failed or the program is ending.
template <typename F>
bool guarded(F&& f) {
    if (endingAfterError()) return false;
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        reportFatal(e);
    } catch (...) {
        reportFatal(std::runtime_error("unknown error"));
    }
    return false;
}

namespace detail {

MouseEvent toMouseEvent(const QMouseEvent* event, QPoint innerOrigin);

// Enter, Return or Space with no modifier but the keypad's: the keys that
// press what has the focus.
bool isPressKey(const QKeyEvent* event);

// Keys, mouse buttons, moves and the wheel.
bool isInput(QEvent::Type type);

// Whether a modal box holds the widget's window back. Qt then gives it no
// input; nothing that a screen reader asks of it may run a handler either.
bool heldBackByABox(const QWidget* widget);

// A handler is running while one of these lives. Before the outermost one
// that is not a tick, what catchUpBeforeHandlers was given runs: the timers
// give it the ticks that are due and the painting of what they changed, so
// that a tick waits only for the handler that is running, never for what
// queues up behind it, whether that came from the window system, a screen
// reader or anywhere else.
void catchUpBeforeHandlers(void (*run)());
class HandlerRun {
public:
    explicit HandlerRun(bool tick = false);
    ~HandlerRun();
    HandlerRun(const HandlerRun&) = delete;
    HandlerRun& operator=(const HandlerRun&) = delete;
};

// A handler run on behalf of Qt: from a copy, and guarded.
template <typename... Args>
void dispatch(const std::function<void(Args...)>& handler, Args... args) {
    if (!handler) return;
    const HandlerRun running;
    guarded([&] { runHandler(handler, args...); });
}

inline void dispatchMouse(const std::function<void(const MouseEvent&)>& handler, const QMouseEvent* event,
                          QPoint innerOrigin) {
    if (!handler) return;
    dispatch<const MouseEvent&>(handler, toMouseEvent(event, innerOrigin));
}

}  // namespace detail

}  // namespace velorina
