#pragma once

// Where Qt's accessibility bridge lives on the accessibility bus (Linux), as
// the bus guard, the front, the event repair and the readers' caches name it.

#include "platform_internal.h"

#include <QtGlobal>

#if defined(Q_OS_LINUX)

#include <QAccessible>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>

namespace velorina::detail {

// The bridge's own connection, and the tree of objects its adaptor answers
// for: one path each, the interface's id after the prefix.
inline constexpr char kBridgeConnection[] = "a11y";
inline constexpr char kAccessibleTree[] = "/org/a11y/atspi/accessible";
inline constexpr char kObjectPathPrefix[] = "/org/a11y/atspi/accessible/";
inline constexpr char kAccessible[] = "org.a11y.atspi.Accessible";
inline constexpr char kProperties[] = "org.freedesktop.DBus.Properties";

inline QDBusConnection bridgeBus() { return QDBusConnection(QString::fromLatin1(kBridgeConnection)); }

inline QString objectPath(QAccessible::Id id) { return QLatin1String(kObjectPathPrefix) + QString::number(id); }

// An AT-SPI object event (StateChanged, PropertyChange, ...) from the object.
inline QDBusMessage objectEvent(QAccessible::Id id, const char* member) {
    return QDBusMessage::createSignal(objectPath(id), QStringLiteral("org.a11y.atspi.Event.Object"),
                                      QString::fromLatin1(member));
}

}  // namespace velorina::detail

#endif
