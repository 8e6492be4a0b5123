#pragma once

// Calls from the accessibility bus, checked before Qt's own adaptor reads
// them: Qt 6.4's reads a call's arguments without counting them or looking
// at their types, and any process of the same user can send one.

#include "platform_internal.h"

namespace velorina::detail {

// Puts the check in front of Qt's adaptor once the bridge to the bus is up,
// and again whenever the bridge comes up anew. Does nothing where there is no
// accessibility bus.
void guardAccessibilityBus();

}  // namespace velorina::detail
