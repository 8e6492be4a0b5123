#pragma once

// What a screen reader asks of the program on the accessibility bus, with
// the answers that Qt 6.4's own bridge gets wrong or lacks given here first.

#include "platform_internal.h"

namespace velorina::detail {

// From here on, and whenever a screen reader turns Qt's bridge on, the
// bridge's object tree is served through the program's own front: a list of
// the platform's offers its focused item as its selection (Qt 6.4 has no
// selection interface), a windowless picture holds a point only where the
// pointer would reach it, and Qt's own widgets tell their places in the
// screen's own pixels. Every other call goes to Qt as before. Run once, with
// the application.
void frontAccessibilityBus();

}  // namespace velorina::detail
