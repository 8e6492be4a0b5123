#pragma once

// The windows' accessible objects, mirrored into the page's own document.

#include "platform_internal.h"

namespace velorina::detail {

// Qt's web platform gives screen readers nothing: the browser sees one
// canvas. Once the first frame is painted, the page's layer above the canvas
// holds an element for each accessible object of the windows that show
// (names, roles, descriptions, values, states), each where its object is
// drawn, the focused one as the canvas's active descendant, and a polite
// live region for what a window says. The mirror follows input, the windows and a second's tick of its own.
void startAccessibleMirror();

}  // namespace velorina::detail
