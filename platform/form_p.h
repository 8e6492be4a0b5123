#pragma once

// What the platform's own sources know of the forms beyond their public face.

#include "platform_internal.h"

namespace velorina::detail {

// Tells every form whose date has changed since it was last looked at. Each
// timer's tick looks first, so a screen that ticks follows a clock that is set
// on its next tick; between ticks the date is looked at every few seconds and
// just after midnight.
void lookAtTheDate();

}  // namespace velorina::detail
