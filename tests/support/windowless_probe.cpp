/*
 * Converts between a control's place on its surface widget and the coordinates of the surrounding
 * window. Both directions use the corner of innerRect() as origin, so the points of windowRect()
 * can be passed to reachedAt() one by one.
 */
#include "windowless_probe.h"

#include "canvas/surface_widget.h"
#include "platform/windowless_control.h"
#include "canvas/windowless_host.h"
#include "windowless_control_p.h"

namespace velorina::detail {

QRect windowRect(const WindowlessControl& control) {
    const SurfaceWidget& surfaceWidget = control.item().host().surfaceWidget();
    return toQRect(control.item().innerPlace())
        .translated(surfaceWidget.mapTo(surfaceWidget.window(), surfaceWidget.innerRect().topLeft()));
}

bool reachedAt(const WindowlessControl& control, QPoint windowPoint) {
    const SurfaceWidget& surfaceWidget = control.item().host().surfaceWidget();
    QWidget* window = surfaceWidget.window();
    // childAt() gives null where no child lies, so null is the right answer when the surface is
    // itself the window; otherwise the surface must be the topmost child there.
    if (window->childAt(windowPoint) != (window == &surfaceWidget ? nullptr : &surfaceWidget)) return false;
    const QPoint inner = surfaceWidget.mapFrom(window, windowPoint) - surfaceWidget.innerRect().topLeft();
    return surfaceWidget.windowless().itemAt(inner) == &control.item();
}

QAccessibleInterface* accessibleOf(const WindowlessControl& control) {
    return control.item().host().accessibility().of(control.item());
}

}  // namespace velorina::detail
