#include "bus_guard.h"
#include "bridge_bus.h"
#include "bus_front.h"

#include <QtGlobal>

#if defined(Q_OS_LINUX)

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QXmlStreamReader>

namespace velorina::detail {

namespace {

// How often, a tenth of a second apart, the adaptor is looked for after the
// bridge says it is on: it registers itself a moment later.
constexpr int kLooksForTheAdaptor = 50;
constexpr int kLookEveryMs = 100;

// The arguments each method of an interface takes, as the types of D-Bus
// write them ("iiu"), read from the adaptor's own description of an object.
using Methods = QHash<QString, QString>;

void readDescription(const QString& xml, QHash<QString, Methods>& interfaces) {
    // The adaptor gives its interfaces one after another, with no node round them.
    QXmlStreamReader reader(QStringLiteral("<node>") + xml + QStringLiteral("</node>"));
    QString interface, method, arguments;
    while (!reader.atEnd()) {
        reader.readNext();
        const auto name = reader.name();
        if (reader.isStartElement()) {
            const QXmlStreamAttributes a = reader.attributes();
            if (name == u"interface") {
                interface = a.value(QLatin1StringView("name")).toString();
                interfaces[interface];
            } else if (name == u"method") {
                method = a.value(QLatin1StringView("name")).toString();
                arguments.clear();
            } else if (name == u"arg" && !method.isEmpty() && a.value(QLatin1StringView("direction")) != u"out") {
                arguments += a.value(QLatin1StringView("type"));
            }
        } else if (reader.isEndElement() && name == u"method") {
            if (!interface.isEmpty()) interfaces[interface].insert(method, arguments);
            method.clear();
        } else if (reader.isEndElement() && name == u"interface") {
            interface.clear();
        }
    }
}

// What every object on a bus offers besides its own interfaces; the bus
// library describes these, not the adaptor.
QHash<QString, Methods> standardInterfaces() {
    return {
        {QLatin1StringView(kProperties),
         {{QStringLiteral("Get"), QStringLiteral("ss")}, {QStringLiteral("Set"), QStringLiteral("ssv")},
          {QStringLiteral("GetAll"), QStringLiteral("s")}}},
        {QStringLiteral("org.freedesktop.DBus.Introspectable"), {{QStringLiteral("Introspect"), QString()}}},
        {QStringLiteral("org.freedesktop.DBus.Peer"),
         {{QStringLiteral("Ping"), QString()}, {QStringLiteral("GetMachineId"), QString()}}},
    };
}

// Methods of the accessibility interfaces that the adaptor may answer without
// describing them, with the arguments the interfaces give them.
void addUndescribed(QHash<QString, Methods>& interfaces) {
    const struct {
        const char* interface;
        const char* method;
        const char* arguments;
    } undescribed[] = {
        {"org.a11y.atspi.Accessible", "GetInterfaces", ""},
        {"org.a11y.atspi.Action", "GetActions", ""},
        {"org.a11y.atspi.Action", "GetLocalizedName", "i"},
        {"org.a11y.atspi.Component", "GetLayer", ""},
        {"org.a11y.atspi.Component", "GetMDIZOrder", ""},
        {"org.a11y.atspi.Component", "GrabFocus", ""},
        {"org.a11y.atspi.Component", "GetAlpha", ""},
        {"org.a11y.atspi.Component", "ScrollTo", "u"},
        {"org.a11y.atspi.Component", "ScrollToPoint", "uii"},
        {"org.a11y.atspi.Text", "GetStringAtOffset", "iu"},
        {"org.a11y.atspi.Text", "GetAttributeRun", "ib"},
        {"org.a11y.atspi.Text", "GetDefaultAttributeSet", ""},
        {"org.a11y.atspi.Text", "ScrollSubstringTo", "iiu"},
        {"org.a11y.atspi.Text", "ScrollSubstringToPoint", "iiuii"},
        {"org.a11y.atspi.Selection", "DeselectChild", "i"},
        {"org.a11y.atspi.Table", "GetRowColumnExtentsAtIndex", "i"},
    };
    for (const auto& u : undescribed) {
        const auto known = interfaces.find(QLatin1StringView(u.interface));
        if (known != interfaces.end() && !known->contains(QLatin1StringView(u.method)))
            known->insert(QLatin1StringView(u.method), QLatin1StringView(u.arguments));
    }
}

class BusGuard : public QDBusVirtualObject {
public:
    BusGuard(QDBusVirtualObject* adaptor, QObject* parent) : QDBusVirtualObject(parent), adaptor_(adaptor) {}

    QString introspect(const QString& path) const override {
        return adaptor_ ? adaptor_->introspect(path) : QString();
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (!adaptor_) return false;
        if (const QString fault = faultOf(message); !fault.isEmpty()) {
            connection.send(message.createErrorReply(QDBusError::InvalidArgs, fault));
            return true;
        }
        return adaptor_->handleMessage(message, connection);
    }

private:
    // What is wrong with a call, or nothing.
    QString faultOf(const QDBusMessage& message) {
        const QString interface = message.interface(), member = message.member();
        if (interface.isEmpty()) return QStringLiteral("a call must name its interface");
        // Calls that the adaptor takes for others and reads arguments they
        // do not have: GetAll as Get, SetCurrentValue as the property's Set.
        if (interface == QLatin1StringView(kProperties) && member == u"GetAll")
            return QStringLiteral("GetAll is not offered; Get each property");
        if (interface == u"org.a11y.atspi.Value" && member == u"SetCurrentValue")
            return QStringLiteral("SetCurrentValue is not offered; Set the property CurrentValue");
        if (!interfaces_.contains(interface)) {
            readDescription(adaptor_->introspect(message.path()), interfaces_);
            addUndescribed(interfaces_);
        }
        const auto known = interfaces_.constFind(interface);
        if (known == interfaces_.constEnd()) return QStringLiteral("no interface %1 here").arg(interface);
        // A method of none of the interfaces' descriptions: the adaptor knows
        // none such either, and says so itself.
        const auto method = known->constFind(member);
        if (method == known->constEnd()) return {};
        if (message.signature() != *method)
            return QStringLiteral("%1 takes \"%2\", not \"%3\"").arg(member, *method, message.signature());
        return {};
    }

    QPointer<QDBusVirtualObject> adaptor_;
    QHash<QString, Methods> interfaces_ = standardInterfaces();
};

// Swaps the guard in for Qt's adaptor in the tree it answers for. False while
// the adaptor is not there yet.
bool putGuardInFront() {
    QDBusConnection bus = bridgeBus();
    if (!bus.isConnected()) return false;
    const QString tree = QString::fromLatin1(kAccessibleTree);
    auto* adaptor = qobject_cast<QDBusVirtualObject*>(bus.objectRegisteredAt(tree));
    if (!adaptor) return false;
    if (dynamic_cast<BusGuard*>(adaptor)) return true;
    // Behind the guard, the program's own answers, then Qt's.
    auto* guard = new BusGuard(frontOf(adaptor, adaptor), adaptor);
    bus.unregisterObject(tree, QDBusConnection::UnregisterNode);
    if (bus.registerVirtualObject(tree, guard, QDBusConnection::SubPath)) return true;
    // Never leave the tree without the adaptor.
    delete guard;
    bus.registerVirtualObject(tree, adaptor, QDBusConnection::SubPath);
    return true;
}

void lookForTheAdaptor(int looksLeft) {
    if (putGuardInFront() || looksLeft <= 1) return;
    QTimer::singleShot(kLookEveryMs, QCoreApplication::instance(), [looksLeft] { lookForTheAdaptor(looksLeft - 1); });
}

class BridgeWatch : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override {
        // The bridge registers its adaptor just after it says it is on.
        if (active) QTimer::singleShot(0, QCoreApplication::instance(), [] { lookForTheAdaptor(kLooksForTheAdaptor); });
    }
};

}  // namespace

void guardAccessibilityBus() {
    static BridgeWatch watch;
    static const bool installed = (QAccessible::installActivationObserver(&watch), true);
    (void)installed;
    if (QAccessible::isActive()) watch.accessibilityActiveChanged(true);
}

}  // namespace velorina::detail

#else

namespace velorina::detail {

void guardAccessibilityBus() {}

}  // namespace velorina::detail

#endif
