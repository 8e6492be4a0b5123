#include "windowless_probe.h"

#include "paint/canvas.h"
#include "platform/windowless.h"

namespace velorina::detail {

QRect windowRect(const WindowlessControl& control) {
    const Canvas& canvas = control.host();
    return toQRect(control.item().innerPlace())
        .translated(canvas.mapTo(canvas.window(), canvas.innerRect().topLeft()));
}

bool reachedAt(const WindowlessControl& control, QPoint windowPoint) {
    const Canvas& canvas = control.host();
    QWidget* window = canvas.window();
    if (window->childAt(windowPoint) != (window == &canvas ? nullptr : &canvas)) return false;
    const QPoint inner = canvas.mapFrom(window, windowPoint) - canvas.innerRect().topLeft();
    return canvas.windowless().itemAt(inner) == &control.item();
}

QAccessibleInterface* accessibleOf(const WindowlessControl& control) {
    return control.host().accessibility().of(control.item());
}

}  // namespace velorina::detail
