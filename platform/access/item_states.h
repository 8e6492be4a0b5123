#pragma once

// The states of a list's items as the readers of the accessibility bus may
// keep them between their calls.

#include "platform_internal.h"

#include <QAccessible>
#include <QList>

class QAccessibleEvent;
class QAccessibleInterface;

namespace velorina::detail {

// Qt 6.4's bridge marks every list item TRANSIENT, and the screen readers'
// library (libatspi) then keeps nothing of it: Orca asks the focused day for
// its role, name, interfaces and states hundreds of times at each key. The
// items of the platform's lists (the ring's days) are answered here without
// it, and every change of a state a reader was told goes out as its event.

// An item of one of the platform's lists.
bool platformListItem(QAccessibleInterface* iface);

#if defined(Q_OS_LINUX)
// The item's states, as Qt's bridge gives them but for TRANSIENT, as
// AT-SPI's two words; from now on each change of them is told.
QList<uint> toldStatesOf(QAccessibleInterface* item);
#endif

// Before an event goes to the bridge: the changes of the items' states
// since they were told go out first, but for what the bridge itself says of
// this event. With no event, all of them. A reader that keeps an item that
// went lets it go.
void tellStateChanges(const QAccessibleEvent* before = nullptr);
// After an event went to the bridge: what it said of the focus.
void bridgeTold(const QAccessibleEvent* event);

}  // namespace velorina::detail
