/*
 * Keeps, for list items that have no QObject of their own, the last AT-SPI state bits given out,
 * and sends the differences over the bridge's bus connection. An item enters the shared table when
 * toldStatesOf answers for it, which also starts watching the widget that holds it. From then on
 * an accessibility event, a show or hide of that widget, or a move of the focus leads to
 * tellStateChanges, which compares, sends and stores the new bits. Around an event handed to Qt
 * the order is tellStateChanges, the bridge, then bridgeTold. Outside Linux the last two do
 * nothing.
 */
#include "item_states.h"
#include "bridge_bus.h"

#include <QAccessibleInterface>

#if defined(Q_OS_LINUX)
#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QEvent>
#include <QHash>
#include <QSet>
#include <QTimer>
#include <QWidget>
#endif

namespace velorina::detail {

// Needs a non-null interface. Both the item and its list must lack a QObject, so the rows of a
// list widget whose accessible parent is the widget itself do not count.
bool platformListItem(QAccessibleInterface* iface) {
    if (iface->object() || iface->role() != QAccessible::ListItem) return false;
    QAccessibleInterface* parent = iface->parent();
    return parent && !parent->object() && parent->role() == QAccessible::List;
}

#if defined(Q_OS_LINUX)

namespace {

// AT-SPI's states, by their place in its state set.
enum SpiState : int {
    kChecked = 4,
    kEnabled = 8,
    kFocusable = 11,
    kFocused = 12,
    kSelected = 23,
    kSensitive = 24,
    kShowing = 25,
    kVisible = 30,
};

// What Qt's bridge makes of the states an item of the platform's can have.
quint64 spiStates(const QAccessible::State& s) {
    // An enabled, focusable, focused item on the screen sets bits 8, 24, 12, 25, 30 and 11, which
    // gives 0x43001900.
    quint64 bits = 0;
    const auto set = [&bits](int state) { bits |= quint64(1) << state; };
    if (!s.disabled) set(kEnabled), set(kSensitive);
    if (s.selected) set(kSelected);
    if (s.focused) set(kFocused);
    if (s.checked) set(kChecked);
    if (!s.invisible && !s.offscreen) set(kShowing), set(kVisible);
    if (s.focusable) set(kFocusable);
    return bits;
}

// The states each item was told to have, as far as its events have told
// their changes since.
QHash<QAccessible::Id, quint64>& told() {
    static QHash<QAccessible::Id, quint64> states;
    return states;
}

// The object of the last focus event the bridge sent: it tells that one's
// loss of the focus with the next.
QAccessible::Id& lastFocus() {
    static QAccessible::Id id = 0;
    return id;
}

void sendStateChange(const QDBusConnection& bus, QAccessible::Id id, const char* state, bool on) {
    QDBusMessage change = objectEvent(id, "StateChanged");
    change << QString::fromLatin1(state) << (on ? 1 : 0) << 0 << QVariant::fromValue(QDBusVariant(0)) << QVariantMap();
    bus.send(change);
}

// The items that went since: a reader that keeps one lets it go.
void takeBackItemsGone() {
    // An entry is erased even while the bus is down; only the signal depends on the connection.
    const QDBusConnection bus = bridgeBus();
    for (auto it = told().begin(); it != told().end();) {
        QAccessibleInterface* item = QAccessible::accessibleInterface(it.key());
        if (item && item->isValid()) {
            ++it;
            continue;
        }
        if (bus.isConnected()) {
            // The item is named as AT-SPI names any object: the connection's unique bus name and
            // the object path, together in one structure.
            QDBusArgument ref;
            ref.beginStructure();
            ref << bus.baseService() << QDBusObjectPath(objectPath(it.key()));
            ref.endStructure();
            QDBusMessage gone = QDBusMessage::createSignal(QStringLiteral("/org/a11y/atspi/cache"),
                                                           QStringLiteral("org.a11y.atspi.Cache"),
                                                           QStringLiteral("RemoveAccessible"));
            gone << QVariant::fromValue(ref);
            bus.send(gone);
        }
        it = told().erase(it);
    }
}

// An item's widget shown or hidden shows or hides the item.
class VisibilityWatch : public QObject {
public:
    void watch(QAccessibleInterface* item) {
        // The items have no widget, so the climb stops at the nearest ancestor that is one. The
        // set keeps the filter and the connection to one per widget, however often its items are
        // asked about.
        for (QAccessibleInterface* at = item->parent(); at; at = at->parent())
            if (QObject* o = at->object(); o && o->isWidgetType()) {
                if (!watched_.contains(o)) {
                    watched_.insert(o);
                    o->installEventFilter(this);
                    // Its items go with it.
                    connect(o, &QObject::destroyed, this, [this, o] {
                        // The address must leave the set, or a later widget created at the same
                        // address would never be watched.
                        watched_.remove(o);
                        takeBackItemsGone();
                    });
                }
                break;
            }
        if (!followsFocus_ && qApp) {
            followsFocus_ = true;
            // The focus leaves with the window and comes back with it, after
            // what Qt says of the window itself.
            connect(qApp, &QApplication::focusChanged, this,
                    [this] { QTimer::singleShot(0, this, [] { tellStateChanges(); }); });
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide) tellStateChanges();
        return QObject::eventFilter(watched, event);
    }

private:
    QSet<QObject*> watched_;
    bool followsFocus_ = false;
};

VisibilityWatch& visibilityWatch() {
    // Never deleted, so no destructor of it runs at exit, when the application object may be gone.
    static VisibilityWatch* watch = new VisibilityWatch;
    return *watch;
}

}  // namespace

QList<uint> toldStatesOf(QAccessibleInterface* item) {
    const quint64 bits = spiStates(item->state());
    told().insert(QAccessible::uniqueId(item), bits);
    visibilityWatch().watch(item);
    // The low word goes first: state 25 is bit 25 of the first word, and states from 32 up would
    // be in the second.
    return {uint(bits & 0xffffffffu), uint(bits >> 32)};
}

void tellStateChanges(const QAccessibleEvent* before) {
    takeBackItemsGone();
    if (told().isEmpty()) return;
    const QDBusConnection bus = bridgeBus();
    // Returning here leaves the stored bits as they were, so a change made while the bus is down
    // is still found by a later call.
    if (!bus.isConnected()) return;
    // What the bridge will say of this event itself.
    QAccessible::Id focusTo = 0, checkedOf = 0;
    if (before && before->accessibleInterface()) {
        const QAccessible::Id id = QAccessible::uniqueId(before->accessibleInterface());
        if (before->type() == QAccessible::Focus) focusTo = id;
        if (before->type() == QAccessible::StateChanged &&
            static_cast<const QAccessibleStateChangeEvent*>(before)->changedStates().checked)
            checkedOf = id;
    }
    static constexpr struct {
        int state;
        const char* name;
    } kTold[] = {{kFocused, "focused"}, {kSelected, "selected"}, {kChecked, "checked"},   {kShowing, "showing"},
                 {kVisible, "visible"}, {kEnabled, "enabled"},   {kSensitive, "sensitive"}};
    for (auto it = told().begin(); it != told().end(); ++it) {
        QAccessibleInterface* item = QAccessible::accessibleInterface(it.key());
        if (!item || !item->isValid()) continue;
        const quint64 now = spiStates(item->state());
        // With 0x43000900 stored and 0x43001900 now, the difference is 0x1000, bit 12, and
        // "focused" goes out with 1.
        const quint64 changed = now ^ it.value();
        if (!changed) continue;
        for (const auto& [state, name] : kTold) {
            if (!(changed & (quint64(1) << state))) continue;
            // On a focus event the bridge reports both the gain and the previous object's loss, so
            // both are left out here. Without one, as when the window loses the focus, they are
            // sent.
            if (state == kFocused && focusTo && (it.key() == focusTo || it.key() == lastFocus())) continue;
            if (state == kChecked && it.key() == checkedOf) continue;
            sendStateChange(bus, it.key(), name, now & (quint64(1) << state));
        }
        // Stored also for the changes left to the bridge; otherwise the next call would send them
        // a second time.
        it.value() = now;
    }
}

// Must run after tellStateChanges has seen the same event: that one still needs the previous
// object here to leave its loss of focus to the bridge.
void bridgeTold(const QAccessibleEvent* event) {
    if (event->type() == QAccessible::Focus && event->accessibleInterface())
        lastFocus() = QAccessible::uniqueId(event->accessibleInterface());
}

#else

void tellStateChanges(const QAccessibleEvent*) {}
void bridgeTold(const QAccessibleEvent*) {}

#endif

}  // namespace velorina::detail
