/*
 * Puts a D-Bus object in front of Qt's own accessibility object on Linux. Each message is first
 * tried against the answers given here, and it passes on to Qt's object when there is none, so an
 * answer here overrides Qt's. The path of a message is turned into a live interface, the small
 * predicates decide which kind of object it is, and the kind and the D-Bus interface together
 * choose the method that replies. Throughout, false means that no reply was sent and Qt may still
 * answer. Handled messages from other programs are then reported to the list announcements, which
 * may speak of the object asked about.
 */
#include "bus_front.h"
#include "bridge_bus.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QWidget>
#include <QWindow>
#include <optional>

#include "canvas/windowless_accessible.h"
#include "item_states.h"
#include "list_cache.h"
#include "widget_accessible.h"

#if defined(Q_OS_LINUX)
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QPointer>
#endif

namespace velorina::detail {

#if defined(Q_OS_LINUX)

namespace {

// The path that stands for no object, and the interfaces the front answers
// for itself.
constexpr char kNullPath[] = "/org/a11y/atspi/null";
constexpr char kComponent[] = "org.a11y.atspi.Component";
constexpr char kSelection[] = "org.a11y.atspi.Selection";
// Appended as it stands to Qt's description, so it is a bare interface element with no node around
// it. The types must agree with what selection() sends: (so) is a bus name with an object path, b
// a boolean.
constexpr char kSelectionIntrospection[] = R"xml(  <interface name="org.a11y.atspi.Selection">
    <property access="read" type="i" name="NSelectedChildren"/>
    <method name="GetSelectedChild"><arg direction="in" type="i"/><arg direction="out" type="(so)"/></method>
    <method name="SelectChild"><arg direction="in" type="i"/><arg direction="out" type="b"/></method>
    <method name="DeselectSelectedChild"><arg direction="in" type="i"/><arg direction="out" type="b"/></method>
    <method name="IsChildSelected"><arg direction="in" type="i"/><arg direction="out" type="b"/></method>
    <method name="SelectAll"><arg direction="out" type="b"/></method>
    <method name="ClearSelection"><arg direction="out" type="b"/></method>
    <method name="DeselectChild"><arg direction="in" type="i"/><arg direction="out" type="b"/></method>
  </interface>
)xml";
// Names the same five methods that nowhere() answers; a change to one of the two needs the same
// change in the other.
constexpr char kPlacelessIntrospection[] = R"xml(  <interface name="org.a11y.atspi.Component">
    <method name="Contains"><arg direction="in" type="i"/><arg direction="in" type="i"/><arg direction="in" type="u"/><arg direction="out" type="b"/></method>
    <method name="GetAccessibleAtPoint"><arg direction="in" type="i"/><arg direction="in" type="i"/><arg direction="in" type="u"/><arg direction="out" type="(so)"/></method>
    <method name="GetExtents"><arg direction="in" type="u"/><arg direction="out" type="(iiii)"/></method>
    <method name="GetPosition"><arg direction="in" type="u"/><arg direction="out" type="i"/><arg direction="out" type="i"/></method>
    <method name="GetSize"><arg direction="out" type="i"/><arg direction="out" type="i"/></method>
  </interface>
)xml";

// AT-SPI's coordinate types.
constexpr uint kScreenCoordinates = 0;
constexpr uint kWindowCoordinates = 1;

// Null means that the path names no live object here, and the message is then left to Qt. A path
// that ends in 12 looks up id 12; one that ends in a word, or in nothing, fails the number test.
QAccessibleInterface* interfaceAt(const QString& path) {
    if (!path.startsWith(QLatin1String(kObjectPathPrefix))) return nullptr;
    bool number = false;
    // The size of the array counts the closing zero byte, hence the 1 taken off.
    const uint id = QStringView(path).mid(qsizetype(sizeof kObjectPathPrefix - 1)).toUInt(&number);
    if (!number) return nullptr;
    QAccessibleInterface* iface = QAccessible::accessibleInterface(id);
    return iface && iface->isValid() ? iface : nullptr;
}

// The widget an interface stands for, or the one whose window holds it.
QWidget* widgetOf(QAccessibleInterface* iface) {
    // A windowless item has no QObject of its own, so the climb through its parents ends at the
    // nearest widget around it.
    for (QAccessibleInterface* at = iface; at; at = at->parent())
        if (QObject* o = at->object(); o && o->isWidgetType()) return static_cast<QWidget*>(o);
    return nullptr;
}

// The window's place, in the screen's pixels, from which window coordinates count.
QPoint windowOrigin(QAccessibleInterface* iface) {
    QWidget* w = widgetOf(iface);
    // Without a widget the origin is (0, 0), and window coordinates then equal screen coordinates.
    if (!w) return {};
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(w->window());
    return window ? screenRect(window).topLeft() : QPoint();
}

// With the window at (100, 50), the window point (10, 20) becomes (110, 70). Every type but the
// window's is taken as the screen's, so callers turn other types away first.
QPoint toScreen(QAccessibleInterface* iface, QPoint at, uint coordinates) {
    return coordinates == kWindowCoordinates ? at + windowOrigin(iface) : at;
}

// The way back from toScreen(): only the corner moves, the size stays. An item at (110, 70) in a
// window at (100, 50) is told as (10, 20).
QRect inCoordinates(QAccessibleInterface* iface, uint coordinates) {
    const QRect r = screenRect(iface);
    return coordinates == kWindowCoordinates ? r.translated(-windowOrigin(iface)) : r;
}

QString pathOf(QAccessibleInterface* iface) {
    if (!iface) return QLatin1String(kNullPath);
    return objectPath(QAccessible::uniqueId(iface));
}

// AT-SPI names an object by a structure of bus name and path. No object is an empty name with the
// null path, which is still a valid reply, for instance when nothing is selected.
QDBusArgument reference(const QDBusConnection& bus, QAccessibleInterface* iface) {
    QDBusArgument ref;
    ref.beginStructure();
    ref << (iface ? bus.baseService() : QString()) << QDBusObjectPath(pathOf(iface));
    ref.endStructure();
    return ref;
}

// A list of the platform's (the ring of days): its focused item is its one
// selected item. Orca finds the focused item of a list without a selection
// by asking every item for its state, each time it names the list.
bool platformList(QAccessibleInterface* iface) { return !iface->object() && iface->role() == QAccessible::List; }

// A windowless picture of the platform's: it holds a point where the
// pointer there would reach it. The boxes of the ring's days overlap, and a
// screen reader that takes the first box that holds the point names a day
// under the one that shows.
bool platformPicture(QAccessibleInterface* iface) {
    return !iface->object() && (iface->role() == QAccessible::ListItem || iface->role() == QAccessible::Graphic);
}

// What a window said last, which screen readers present as it appears: it
// answers where it is, as flat review asks of everything, with no place.
bool notification(QAccessibleInterface* iface) {
    return !iface->object() && iface->role() == QAccessible::Notification;
}

// Asks the parent which child it finds at the point, so where boxes overlap at most one picture
// holds it. A picture without a parent holds nothing.
bool pictureHolds(QAccessibleInterface* picture, QPoint screen) {
    QAccessibleInterface* parent = picture->parent();
    return parent && parent->childAt(screen.x(), screen.y()) == picture;
}

class BusFront : public QDBusVirtualObject {
public:
    BusFront(QDBusVirtualObject* qt, QObject* parent)
        : QDBusVirtualObject(parent), qt_(qt), lists_(new ListAnnouncements(this)) {}

    // Qt's description, and what the front offers besides.
    QString introspect(const QString& path) const override {
        // Once Qt's object is gone, the description consists of the front's own additions alone.
        QString xml = qt_ ? qt_->introspect(path) : QString();
        QAccessibleInterface* iface = interfaceAt(path);
        if (iface && platformList(iface)) xml += QLatin1String(kSelectionIntrospection);
        // The test of the text keeps Component from being described twice when Qt already offers
        // it.
        if (iface && notification(iface) && !xml.contains(QLatin1String(kComponent)))
            xml += QLatin1String(kPlacelessIntrospection);
        return xml;
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& bus) override {
        QAccessibleInterface* iface = interfaceAt(message.path());
        // Qt's object is asked only if answered() returned false; otherwise the caller could
        // receive two replies to one call.
        const bool handled = (iface && answered(iface, message, bus)) || (qt_ && qt_->handleMessage(message, bus));
        // What the program asks itself, to announce a list, announces nothing.
        if (handled && iface && message.service() != bus.baseService()) {
            const QList<QVariant> args = message.arguments();
            // True for the two ways of walking through children: fetching one by its index, and
            // reading the ChildCount property. The arguments of a property Get are the interface's
            // name and then the property's.
            const bool countsChildren =
                (message.interface() == QLatin1String(kAccessible) && message.member() == QLatin1String("GetChildAtIndex")) ||
                (message.interface() == QLatin1String(kProperties) && args.size() == 2 &&
                 args[1].toString() == QLatin1String("ChildCount"));
            lists_->asked(iface, bus, countsChildren);
        }
        return handled;
    }

private:
    // The order of the tests matters: each block for an interface ends by returning, so a narrower
    // case has to stand before the general one.
    bool answered(QAccessibleInterface* iface, const QDBusMessage& message, const QDBusConnection& bus) {
        const QString interface = message.interface();
        const QString member = message.member();
        const QList<QVariant> args = message.arguments();
        if (interface == QLatin1String(kProperties)) {
            // Other calls on properties, and a Get on anything but a platform list, stay with Qt.
            if (member != QLatin1String("Get") || args.size() != 2 || !platformList(iface)) return false;
            if (args[0].toString() != QLatin1String(kSelection) || args[1].toString() != QLatin1String("NSelectedChildren"))
                return false;
            // The reply to a property Get is a variant, hence the wrapping. The count is 1 or 0,
            // since the focused item is the whole selection.
            return reply(bus, message, QVariant::fromValue(QDBusVariant(iface->focusChild() ? 1 : 0)));
        }
        // Has to come before the next block, which returns false for every member but
        // GetInterfaces.
        if (interface == QLatin1String(kAccessible) && member == QLatin1String("GetState") && args.empty() &&
            platformListItem(iface))
            return reply(bus, message, QVariant::fromValue(toldStatesOf(iface)));
        if (interface == QLatin1String(kAccessible)) {
            if (member != QLatin1String("GetInterfaces") || !(platformList(iface) || notification(iface))) return false;
            QStringList interfaces{QLatin1String(kAccessible)};
            // A list with an empty rectangle is not offered as a Component. A notification is,
            // whatever its rectangle, because nowhere() answers for it.
            if (!iface->rect().isEmpty() || notification(iface)) interfaces << QLatin1String(kComponent);
            interfaces << QStringLiteral("org.a11y.atspi.Action");
            if (platformList(iface)) interfaces << QLatin1String(kSelection);
            return reply(bus, message, interfaces);
        }
        if (interface == QLatin1String(kSelection)) return platformList(iface) && selection(iface, message, bus);
        if (interface == QLatin1String(kComponent))
            return notification(iface) ? nowhere(message, bus) : component(iface, message, bus);
        return false;
    }

    // A notification has no place on the screen, and says so when asked.
    bool nowhere(const QDBusMessage& message, const QDBusConnection& bus) {
        const QString member = message.member();
        if (member == QLatin1String("GetExtents")) {
            QDBusArgument box;
            box.beginStructure();
            box << 0 << 0 << 0 << 0;
            box.endStructure();
            return reply(bus, message, QVariant::fromValue(box));
        }
        // Position and size are two separate integers in the reply, unlike the extents, which are
        // one structure of four.
        if (member == QLatin1String("GetPosition") || member == QLatin1String("GetSize")) return reply(bus, message, 0, 0);
        if (member == QLatin1String("Contains")) return reply(bus, message, false);
        if (member == QLatin1String("GetAccessibleAtPoint"))
            return reply(bus, message, QVariant::fromValue(reference(bus, nullptr)));
        return false;
    }

    // Answers from the list's focused child, read afresh for each message, so no selection is
    // stored that could fall out of step with the focus.
    bool selection(QAccessibleInterface* list, const QDBusMessage& message, const QDBusConnection& bus) {
        const QString member = message.member();
        const QList<QVariant> args = message.arguments();
        QAccessibleInterface* selected = list->focusChild();
        // A missing or surplus argument gives -1, which is not the 0 that GetSelectedChild looks
        // for.
        const auto index = [&] { return args.size() == 1 ? args[0].toInt() : -1; };
        if (member == QLatin1String("GetSelectedChild"))
            return reply(bus, message, QVariant::fromValue(reference(bus, index() == 0 ? selected : nullptr)));
        // The null test is needed: with no focused child the search could give -1 and match an
        // index of -1.
        if (member == QLatin1String("IsChildSelected"))
            return reply(bus, message, selected != nullptr && list->indexOfChild(selected) == index());
        // The selection follows the keyboard focus and nothing else.
        for (const char* change : {"SelectChild", "DeselectSelectedChild", "DeselectChild", "SelectAll", "ClearSelection"})
            if (member == QLatin1String(change)) return reply(bus, message, false);
        return false;
    }

    // Windowless pictures are answered here for Contains alone; the other members are for objects
    // that qtsOwn() accepts, and the rest goes to Qt.
    bool component(QAccessibleInterface* iface, const QDBusMessage& message, const QDBusConnection& bus) {
        const QString member = message.member();
        const QList<QVariant> args = message.arguments();
        if (member == QLatin1String("Contains") && args.size() == 3) {
            const uint coordinates = args[2].toUInt();
            // Any other coordinate type, such as one relative to the parent, is left to Qt.
            if (coordinates != kScreenCoordinates && coordinates != kWindowCoordinates) return false;
            const QPoint at = toScreen(iface, QPoint(args[0].toInt(), args[1].toInt()), coordinates);
            if (platformPicture(iface)) return reply(bus, message, pictureContains(iface, at));
            if (qtsOwn(iface)) return reply(bus, message, screenRect(iface).contains(at));
            return false;
        }
        // The cast to QWidget for GetAccessibleAtPoint relies on this test.
        if (!qtsOwn(iface)) return false;
        if (member == QLatin1String("GetExtents") && args.size() == 1) {
            const uint coordinates = args[0].toUInt();
            if (coordinates != kScreenCoordinates && coordinates != kWindowCoordinates) return false;
            const QRect r = inCoordinates(iface, coordinates);
            QDBusArgument box;
            box.beginStructure();
            box << r.x() << r.y() << r.width() << r.height();
            box.endStructure();
            return reply(bus, message, QVariant::fromValue(box));
        }
        if (member == QLatin1String("GetPosition") && args.size() == 1) {
            const uint coordinates = args[0].toUInt();
            if (coordinates != kScreenCoordinates && coordinates != kWindowCoordinates) return false;
            const QRect r = inCoordinates(iface, coordinates);
            return reply(bus, message, r.x(), r.y());
        }
        if (member == QLatin1String("GetSize") && args.empty()) {
            // A size is the same in both coordinate systems, so the call takes no coordinate type.
            const QRect r = screenRect(iface);
            return reply(bus, message, r.width(), r.height());
        }
        if (member == QLatin1String("GetAccessibleAtPoint") && args.size() == 3) {
            const uint coordinates = args[2].toUInt();
            if (coordinates != kScreenCoordinates && coordinates != kWindowCoordinates) return false;
            const QPoint at = toScreen(iface, QPoint(args[0].toInt(), args[1].toInt()), coordinates);
            // The point goes from the caller's coordinates to screen pixels and from there to Qt's
            // logical ones, in which childAt() is asked. Where no child is found, the reference
            // stands for no object.
            const QPoint logical = fromScreenPixels(*static_cast<QWidget*>(iface->object()), at);
            return reply(bus, message, QVariant::fromValue(reference(bus, iface->childAt(logical.x(), logical.y()))));
        }
        return false;
    }

    // Orca asks again two pixels right of and below a point that a picture
    // did not hold, in case the pointer lies just off it; where the days'
    // boxes overlap, that would name a day that the pointer is not on.
    bool pictureContains(QAccessibleInterface* picture, QPoint at) {
        const QAccessible::Id id = QAccessible::uniqueId(picture);
        // After a miss on a picture at (40, 40), a question about the same picture at (42, 42)
        // counts as the repeat and is answered false without a look at the picture.
        const bool again = missed_ && missed_->id == id && at == missed_->at + QPoint(2, 2);
        const bool holds = !again && pictureHolds(picture, at);
        // A repeat clears the miss, so a third question at (42, 42) is judged afresh. A miss
        // elsewhere or on another picture replaces the one kept.
        if (holds || again) missed_.reset();
        else missed_ = Miss{id, at};
        return holds;
    }

    // Each value becomes one argument of the reply, in order: two integers make two arguments,
    // while a structure is built beforehand and passed as one.
    template <typename... Values>
    static bool reply(const QDBusConnection& bus, const QDBusMessage& message, const Values&... values) {
        QDBusMessage answer = message.createReply();
        (answer << ... << QVariant::fromValue(values));
        // The result travels up as the answer to whether the message was handled, so a failed send
        // lets Qt's object try.
        return bus.send(answer);
    }

    // Not owned. It turns null when Qt's object is destroyed, which is why each use tests it
    // first.
    QPointer<QDBusVirtualObject> qt_;
    ListAnnouncements* lists_;
    struct Miss {
        QAccessible::Id id;
        QPoint at;
    };
    // One miss for all pictures together, kept by id, so comparing it never touches an interface
    // that may be gone.
    std::optional<Miss> missed_;
};

}  // namespace

// The parent owns the new front and deletes it; the object passed as qt is only watched, so its
// owner stays responsible for it.
QDBusVirtualObject* frontOf(QDBusVirtualObject* qt, QObject* parent) { return new BusFront(qt, parent); }

#endif

}  // namespace velorina::detail
