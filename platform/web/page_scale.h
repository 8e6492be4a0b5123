#pragma once

// The page's scale: how many device pixels a CSS pixel has.

#include "platform_internal.h"

namespace velorina::detail {

// Follows the page's device pixel ratio as the desktop follows a window moved
// to a monitor of another scale: the screen is made again at the new ratio and
// every window is drawn again there, its persistent drawing with it. Run once,
// before the first window.
void followPageScale();

}  // namespace velorina::detail
