#include "list_cache.h"
#include "bridge_bus.h"

#if defined(Q_OS_LINUX)

#include <QAccessible>
#include <QAccessibleInterface>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QEvent>
#include <QTimer>

#include <cstring>
#include <functional>
#include <memory>

namespace velorina::detail {

namespace {

constexpr char kApplicationPath[] = "/org/a11y/atspi/accessible/root";
constexpr char kCachePath[] = "/org/a11y/atspi/cache";
constexpr char kCache[] = "org.a11y.atspi.Cache";
constexpr int kAnswerWithinMs = 2000;
// Not more often than this for one list, however its reader asks.
constexpr qint64 kAnnounceAgainAfterMs = 250;

bool platformList(QAccessibleInterface* iface) { return !iface->object() && iface->role() == QAccessible::List; }

QVariant propertyIn(const QDBusMessage& reply) {
    return reply.arguments().isEmpty() ? QVariant() : reply.arguments().first().value<QDBusVariant>().variant();
}

void writeReference(QDBusArgument& out, const QString& service, const QString& path) {
    out.beginStructure();
    out << service << QDBusObjectPath(path);
    out.endStructure();
}

}  // namespace

// Qt's answers about a list, gathered from Qt's own adaptor as any reader
// of the bus gets them.
struct ListAnnouncements::Answers {
    QStringList interfaces;
    QString name, description, parentService, parentPath;
    int index = -1, count = -1;
    uint role = 0;
    QList<uint> states;
    int pending = 0;
    bool failed = false;
};

ListAnnouncements::Seen ListAnnouncements::seenOf(QAccessibleInterface* list) {
    Seen seen;
    seen.name = list->text(QAccessible::Name);
    seen.description = list->text(QAccessible::Description);
    seen.count = list->childCount();
    if (QAccessibleInterface* parent = list->parent()) seen.index = parent->indexOfChild(list);
    const QAccessible::State state = list->state();
    static_assert(sizeof state == sizeof seen.state);
    std::memcpy(&seen.state, &state, sizeof state);
    return seen;
}

namespace {

// The platform's lists among an object's descendants (none inside a list).
void findLists(QAccessibleInterface* iface, QList<QAccessibleInterface*>& found) {
    for (int i = 0, n = iface->childCount(); i < n; ++i) {
        QAccessibleInterface* child = iface->child(i);
        if (!child || !child->isValid()) continue;
        if (platformList(child)) found << child;
        else findLists(child, found);
    }
}

}  // namespace

void ListAnnouncements::asked(QAccessibleInterface* iface, const QDBusConnection& bus, bool countsChildren) {
    if (!iface || !iface->isValid()) return;
    if (!bus_.isConnected()) bus_ = bus;
    // A window that a reader looks at has its lists announced before the
    // reader comes to them.
    if (QAccessibleInterface* parent = iface->parent(); parent && parent->role() == QAccessible::Application) {
        if (windowsLookedAt_.contains(QAccessible::uniqueId(iface))) return;
        // A window not yet shown may not hold its lists yet.
        if (iface->state().invisible) return;
        windowsLookedAt_.insert(QAccessible::uniqueId(iface));
        QList<QAccessibleInterface*> lists;
        findLists(iface, lists);
        for (QAccessibleInterface* list : lists)
            if (!lists_.contains(QAccessible::uniqueId(list))) announce(QAccessible::uniqueId(list), list);
        return;
    }
    QAccessibleInterface* list = platformList(iface) ? iface : nullptr;
    // An item's call says only that the list is wanted: whether it changed
    // is looked at when the list itself is asked, or its widget shown or hidden.
    if (!list)
        if (QAccessibleInterface* parent = iface->parent(); parent && platformList(parent)) list = parent;
    if (!list) return;
    const quint32 id = QAccessible::uniqueId(list);
    const auto known = lists_.constFind(id);
    if (known == lists_.constEnd()) return announce(id, list);
    if (list != iface) return;
    if (known->seen != seenOf(list)) return announce(id, list);
    // A reader that asks a list for its children keeps none of them: its
    // library let go of the list since (or before) it was announced. While
    // the answers for an announcement are still being gathered, the reader
    // that asks already holds the list and will keep what comes.
    if (countsChildren && !known->asking) announceAgain(id);
}

void ListAnnouncements::announceAgain(quint32 id) {
    Announced& a = lists_[id];
    if (a.dueAgain) return;
    const qint64 wait = a.sent.isValid() ? kAnnounceAgainAfterMs - a.sent.elapsed() : 0;
    if (wait <= 0) {
        if (QAccessibleInterface* list = QAccessible::accessibleInterface(id)) announce(id, list);
        return;
    }
    // Too soon to tell the bus again, but not to be forgotten: a reader
    // that let go of the list's last announcement may never ask again.
    a.dueAgain = true;
    QTimer::singleShot(wait, this, [this, id] {
        const auto it = lists_.find(id);
        if (it == lists_.end()) return;
        it->dueAgain = false;
        QAccessibleInterface* list = QAccessible::accessibleInterface(id);
        if (list && list->isValid()) announce(id, list);
    });
}

void ListAnnouncements::lookAgain(quint32 id) {
    const auto it = lists_.find(id);
    if (it == lists_.end()) return;
    QAccessibleInterface* list = QAccessible::accessibleInterface(id);
    if (!list || !list->isValid()) return takeBack(id);
    if (it->seen != seenOf(list)) announce(id, list);
}

void ListAnnouncements::announce(quint32 id, QAccessibleInterface* list) {
    Announced& a = lists_[id];
    a.path = objectPath(id);
    if (!a.widget && list->parent() && list->parent()->object()) {
        a.widget = list->parent()->object();
        a.widget->installEventFilter(this);
        connect(a.widget, &QObject::destroyed, this, [this, id] { takeBack(id); });
    }
    if (a.asking) {
        a.askAgain = true;
        return;
    }
    a.asking = true;
    a.seen = seenOf(list);
    auto answers = std::make_shared<Answers>();
    const QString path = a.path, service = bus_.baseService();
    const auto ask = [&](const char* interface, const char* member, const QVariantList& arguments,
                         std::function<void(Answers&, const QDBusMessage&)> take) {
        QDBusMessage call = QDBusMessage::createMethodCall(service, path, QLatin1String(interface), QLatin1String(member));
        call.setArguments(arguments);
        auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, kAnswerWithinMs), this);
        ++answers->pending;
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, id, answers, take](QDBusPendingCallWatcher* w) {
            w->deleteLater();
            const QDBusMessage reply = w->reply();
            if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) take(*answers, reply);
            else answers->failed = true;
            if (--answers->pending > 0) return;
            const auto it = lists_.find(id);
            if (it == lists_.end()) return;
            it->asking = false;
            if (!answers->failed && QAccessible::accessibleInterface(id)) send(id, *answers);
            if (it->askAgain) {
                it->askAgain = false;
                if (QAccessibleInterface* list = QAccessible::accessibleInterface(id)) announce(id, list);
            }
        });
    };
    const auto get = [&](const char* name, std::function<void(Answers&, const QVariant&)> take) {
        ask(kProperties, "Get", {QLatin1String(kAccessible), QLatin1String(name)},
            [take](Answers& to, const QDBusMessage& reply) { take(to, propertyIn(reply)); });
    };
    ask(kAccessible, "GetInterfaces", {},
        [](Answers& to, const QDBusMessage& reply) { to.interfaces = reply.arguments().first().toStringList(); });
    get("Name", [](Answers& to, const QVariant& v) { to.name = v.toString(); });
    get("Description", [](Answers& to, const QVariant& v) { to.description = v.toString(); });
    get("ChildCount", [](Answers& to, const QVariant& v) { to.count = v.toInt(); });
    get("Parent", [](Answers& to, const QVariant& v) {
        const QDBusArgument ref = v.value<QDBusArgument>();
        QDBusObjectPath parentPath;
        ref.beginStructure();
        ref >> to.parentService >> parentPath;
        ref.endStructure();
        to.parentPath = parentPath.path();
    });
    ask(kAccessible, "GetIndexInParent", {},
        [](Answers& to, const QDBusMessage& reply) { to.index = reply.arguments().first().toInt(); });
    ask(kAccessible, "GetRole", {},
        [](Answers& to, const QDBusMessage& reply) { to.role = reply.arguments().first().toUInt(); });
    ask(kAccessible, "GetState", {}, [](Answers& to, const QDBusMessage& reply) {
        const QVariant v = reply.arguments().first();
        if (v.canConvert<QDBusArgument>()) v.value<QDBusArgument>() >> to.states;
        else to.states = v.value<QList<uint>>();
    });
}

void ListAnnouncements::send(quint32 id, const Answers& answers) {
    const auto it = lists_.constFind(id);
    if (it == lists_.constEnd() || answers.states.size() != 2 || answers.parentPath.isEmpty()) return;
    QDBusArgument item;
    item.beginStructure();
    writeReference(item, bus_.baseService(), it->path);
    writeReference(item, bus_.baseService(), QLatin1String(kApplicationPath));
    writeReference(item, answers.parentService, answers.parentPath);
    item << answers.index << answers.count << answers.interfaces << answers.name << answers.role << answers.description
         << answers.states;
    item.endStructure();
    QDBusMessage signal = QDBusMessage::createSignal(QLatin1String(kCachePath), QLatin1String(kCache),
                                                     QStringLiteral("AddAccessible"));
    signal << QVariant::fromValue(item);
    bus_.send(signal);
    lists_[id].sent.start();
}

void ListAnnouncements::takeBack(quint32 id) {
    const auto it = lists_.find(id);
    if (it == lists_.end()) return;
    if (bus_.isConnected()) {
        QDBusArgument ref;
        writeReference(ref, bus_.baseService(), it->path);
        QDBusMessage signal = QDBusMessage::createSignal(QLatin1String(kCachePath), QLatin1String(kCache),
                                                         QStringLiteral("RemoveAccessible"));
        signal << QVariant::fromValue(ref);
        bus_.send(signal);
    }
    lists_.erase(it);
    // Its window may show another list in its place.
    windowsLookedAt_.clear();
}

bool ListAnnouncements::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
        // Once the change has settled: a list's state follows its widget's.
        for (auto it = lists_.cbegin(); it != lists_.cend(); ++it)
            if (it->widget == watched)
                QTimer::singleShot(0, this, [this, id = it.key()] { lookAgain(id); });
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace velorina::detail

#endif
