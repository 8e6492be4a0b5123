#pragma once

// What the platform's own sources know of the timers beyond their public face.

#include "platform_internal.h"

namespace velorina {

// Runs the tick of every timer that is due now, ahead of its turn in the event
// loop: input that queues up faster than its handlers run would otherwise hold
// the ticks back until it is all done. Whether any tick has run since the last
// call, here or in its turn: what it changed is still to be painted.
bool runDueTicks();

namespace detail {

// A tick that falls due waits only for the handler that is running, never for
// input queued behind it: before each input event from the window system, the
// due ticks run, and what the ticks changed is painted. Run once, with the
// application.
void installTicksBeforeInput();

}  // namespace detail

}  // namespace velorina
