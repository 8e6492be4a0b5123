#pragma once

// Platform-internal: how a Qt event becomes a call of a screen's handler.

#include <QKeyEvent>
#include <QMouseEvent>
#include <functional>

#include "core/mouse.h"
#include "fatal.h"

namespace velorina::detail {

MouseEvent toMouseEvent(const QMouseEvent* event, QPoint innerOrigin);

// Enter, Return or Space with no modifier but the keypad's: the keys that
// press what has the focus.
bool isPressKey(const QKeyEvent* event);

// Handlers are copied before they run: a handler may unload its own screen,
// which destroys the control that holds it.
template <typename... Args>
void dispatch(const std::function<void(Args...)>& handler, Args... args) {
    if (!handler) return;
    auto call = handler;
    guarded([&] { call(args...); });
}

inline void dispatchMouse(const std::function<void(const MouseEvent&)>& handler, const QMouseEvent* event,
                          QPoint innerOrigin) {
    if (!handler) return;
    dispatch<const MouseEvent&>(handler, toMouseEvent(event, innerOrigin));
}

}  // namespace velorina::detail
