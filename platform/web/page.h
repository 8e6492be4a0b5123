#pragma once

// The web page that the program runs in.

#include "platform_internal.h"

namespace velorina::detail {

// Makes the page the program's desktop: the fonts compiled in, the page's
// title following the window's, its scale followed, and the windows' accessible objects mirrored
// into the page for screen readers. Run once, with the application, before
// the first window.
void startPage();

}  // namespace velorina::detail
