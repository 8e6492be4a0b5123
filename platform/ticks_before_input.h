#pragma once

// Platform-internal: ticks that fall due ahead of queued input.

namespace velorina::detail {

// A tick that falls due waits only for the handler that is running, never for
// input queued behind it: before each input event from the window system, the
// due ticks run, and what the ticks changed is painted. Run once, with the
// application.
void installTicksBeforeInput();

}  // namespace velorina::detail
