#include "event_repair.h"
#include "bridge_bus.h"

#include "item_states.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QHash>
#include <QObject>
#include <QVariant>
#include <QWidget>

#if defined(Q_OS_LINUX)
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#endif

namespace velorina::detail {

namespace {

constexpr char kUnreported[] = "velorinaUnreported";

bool unreported(const QAccessibleEvent* event) {
    // An event made from an interface without a QObject has no object here, so it can't be marked
    // and passes.
    const QObject* o = event->object();
    return o && o->property(kUnreported).toBool();
}

void handleEvent(QAccessibleEvent* event);

// Qt's own path for an event: the handler steps aside while it runs.
void toQt(QAccessibleEvent* event) {
    // updateAccessibility hands the event to an installed handler, so left in place it would bring
    // the same event back to handleEvent without end.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&handleEvent);
}

#if defined(Q_OS_LINUX)

// The last name each object was said to have.
QHash<QAccessible::Id, QString>& namesSent() {
    static QHash<QAccessible::Id, QString> names;
    return names;
}

// Objects go with their screens, and their ids are never given again: the
// names of those that are gone are forgotten once they could be half of all.
void forgetNamesOfObjectsGone() {
    static qsizetype keptAfterLastLook = 0;
    QHash<QAccessible::Id, QString>& names = namesSent();
    if (names.size() < 2 * keptAfterLastLook + 64) return;
    names.removeIf([](const auto& entry) { return QAccessible::accessibleInterface(entry.key()) == nullptr; });
    keptAfterLastLook = names.size();
}

// True when the change went out here, or needs to go out at all.
bool sendChange(QAccessibleEvent* event) {
    const QDBusConnection bus = bridgeBus();
    QAccessibleInterface* iface = event->accessibleInterface();
    if (!bus.isConnected() || !iface || !iface->isValid() || iface->role() == QAccessible::Application) return false;
    const bool name = event->type() == QAccessible::NameChanged;
    const QAccessible::Id id = QAccessible::uniqueId(iface);
    const QString text = iface->text(name ? QAccessible::Name : QAccessible::Description);
    if (name) {
        const auto sent = namesSent().constFind(id);
        if (sent != namesSent().constEnd() && *sent == text) return true;
        forgetNamesOfObjectsGone();
        namesSent().insert(id, text);
    }
    QDBusMessage change = objectEvent(id, "PropertyChange");
    change << QString::fromLatin1(name ? "accessible-name" : "accessible-description") << 0 << 0
           << QVariant::fromValue(QDBusVariant(text)) << QVariantMap();
    return bus.send(change);
}

#else

bool sendChange(QAccessibleEvent*) { return false; }

#endif

void handleEvent(QAccessibleEvent* event) {
    if (unreported(event)) return;
    tellStateChanges(event);
    const QAccessible::Event type = event->type();
    if ((type == QAccessible::NameChanged || type == QAccessible::DescriptionChanged) && QAccessible::isActive() &&
        sendChange(event))
        return;
    toQt(event);
    bridgeTold(event);
}

}  // namespace

void neverReport(QObject* object) { object->setProperty(kUnreported, true); }

void neverReportControlsOf(QWidget* window) {
    for (QWidget* control : window->findChildren<QWidget*>()) neverReport(control);
}

void repairAccessibilityEvents() { QAccessible::installUpdateHandler(&handleEvent); }

}  // namespace velorina::detail
