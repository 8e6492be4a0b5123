#pragma once

// What a screen reader asks of the program on the accessibility bus, with
// the answers that Qt 6.4's own bridge gets wrong or lacks given here first.

#include "platform_internal.h"

class QDBusVirtualObject;
class QObject;

namespace velorina::detail {

// Linux: Qt's adaptor of the accessible tree with a front of the program's
// own (owned by parent): a list of the platform's offers its focused item as
// its selection (Qt 6.4 has no selection interface), a windowless picture
// holds a point only where the pointer would reach it, and Qt's own widgets
// tell their places in the screen's own pixels. Every other call goes to Qt
// as before. The bus guard puts it between itself and Qt's adaptor.
QDBusVirtualObject* frontOf(QDBusVirtualObject* qt, QObject* parent);

}  // namespace velorina::detail
