#pragma once

// Keys of the screen reader's own that Qt hands to the program by mistake.

#include "platform_internal.h"

namespace velorina::detail {

// Qt 6.4 asks the screen reader about each key and, when no answer comes
// within about 100 ms, gives the key to the program after all: a screen
// reader busy with a long command (flat review of the ring of days) would
// have its commands move the ring or press a day. From here on, of the keys
// that come back so, the screen reader's commands are dropped: the keypad's
// keys (Orca's desktop layout) and every key pressed while the screen
// reader's modifier was held (Insert, or Caps Lock in Orca's laptop layout;
// one the screen reader has been seen to let pass is no modifier of its).
// Every key the screen reader answered in time, and every other key, goes on
// as before. Run once, with the application.
void guardScreenReaderKeys();

}  // namespace velorina::detail
