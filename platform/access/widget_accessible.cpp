#include "widget_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <optional>
#include <vector>

#include "core/handler.h"
#include "event_repair.h"
#include "canvas/childless_accessible.h"
#include "canvas/surface_widget.h"
#include "canvas/windowless_accessible.h"
#include "events/events.h"
#include "canvas/windowless_host.h"

namespace velorina::detail {

namespace {

constexpr char kRoleProperty[] = "velorinaAccessibleRole";
constexpr char kNameProperty[] = "velorinaAccessibleName";
constexpr char kDescriptionProperty[] = "velorinaAccessibleDescription";
constexpr char kHiddenProperty[] = "velorinaHiddenFromScreenReaders";

QString toQString(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Qt knows the roles of its own widgets (buttons, labels, scroll bars). A
// picture box's drawing is painted by the platform on a frame, which Qt would
// take for a border.
std::optional<QAccessible::Role> platformRole(const QWidget* widget) {
    if (dynamic_cast<const SurfaceWidget*>(widget)) return QAccessible::Canvas;
    return std::nullopt;
}

void setRole(QWidget* widget, std::optional<QAccessible::Role> role) {
    widget->setProperty(kRoleProperty, role ? QVariant(static_cast<int>(*role)) : QVariant());
}

constexpr char kSaidProperty[] = "velorinaSaid";
constexpr char kTimesSaidProperty[] = "velorinaTimesSaid";
constexpr char kNotificationProperty[] = "velorinaNotification";

// What a window said last, as a notification that appears each time the
// window says something: screen readers speak a notification as it shows,
// where they would let a window's own text change pass unsaid.
class NotificationAccessible : public ChildlessAccessible {
public:
    explicit NotificationAccessible(QWidget& window) : window_(window) {}
    QWindow* window() const override { return window_.windowHandle(); }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(&window_); }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? window_.property(kSaidProperty).toString() : QString();
    }
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.invisible = !window_.isVisible();
        return s;
    }

private:
    QWidget& window_;
};

// The window's notification, made when it first says something.
QAccessibleInterface* notificationOf(const QWidget* window) {
    const QVariant id = window->property(kNotificationProperty);
    return id.isValid() ? QAccessible::accessibleInterface(id.toUInt()) : nullptr;
}

// A picture box that answers a click answers a screen reader's press.
bool pressable(const QObject* widget) {
    const auto* surface = dynamic_cast<const SurfaceWidget*>(widget);
    return surface != nullptr && surface->onPress;
}

// A window or picture box painted by the platform. It keeps its name where
// this interface reads it, so that a name that changes often, as the dial's
// does, makes no interface unless a screen reader asks. Its windowless
// pictures follow its child widgets among its children; what does not show
// is not among them.
class PlatformInterface : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    using QAccessibleWidget::QAccessibleWidget;
    // A window that has told of a change that shows only on its pixels
    // offers that as its text.
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface && object()->property(kSaidProperty).isValid())
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(int start, int end) const override { return said().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(said().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            const QVariant name = object()->property(kNameProperty);
            if (name.isValid()) return name.toString();
        }
        if (t == QAccessible::Description) {
            const QVariant description = object()->property(kDescriptionProperty);
            if (description.isValid()) return description.toString();
        }
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return static_cast<int>(shownChildren().size()); }
    QAccessibleInterface* child(int index) const override {
        const auto children = shownChildren();
        return index >= 0 && index < static_cast<int>(children.size()) ? children[static_cast<std::size_t>(index)]
                                                                        : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto children = shownChildren();
        const auto it = std::find(children.begin(), children.end(), child);
        return it == children.end() ? -1 : static_cast<int>(it - children.begin());
    }
    // Where the pointer would go: the topmost child widget, else the topmost
    // shown picture.
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint at = fromScreenPixels(*widget(), QPoint(x, y));
        const auto* surfaceWidget = dynamic_cast<const SurfaceWidget*>(widget());
        return surfaceWidget ? surfaceWidget->windowless().accessibility().childAt(at)
                             : QAccessibleWidget::childAt(at.x(), at.y());
    }
    QAccessibleInterface* focusChild() const override {
        if (const auto* surfaceWidget = dynamic_cast<const SurfaceWidget*>(widget()))
            if (QAccessibleInterface* item = surfaceWidget->windowless().accessibility().focusedItem()) return item;
        return QAccessibleWidget::focusChild();
    }
    // What the platform paints it places in the screen's own pixels.
    QRect rect() const override { return inScreenPixels(*widget(), QAccessibleWidget::rect()); }
    // A picture box that answers a click answers a screen reader's press.
    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (pressable(object())) names.prepend(pressAction());
        return names;
    }
    // The press runs once the screen reader has had its answer: it may open
    // a message box, whose event loop would hold the answer back.
    void doAction(const QString& name) override {
        if (name != pressAction() || !pressable(object())) return QAccessibleWidget::doAction(name);
        QWidget* w = widget();
        QTimer::singleShot(0, w, [w] {
            if (heldBackByABox(w)) return;
            if (pressable(w)) runHandler(static_cast<SurfaceWidget*>(w)->onPress);
        });
    }

private:
    QString said() const { return object()->property(kSaidProperty).toString(); }
    std::vector<QAccessibleInterface*> shownChildren() const {
        std::vector<QAccessibleInterface*> found;
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
            QAccessibleInterface* child = QAccessibleWidget::child(i);
            const QObject* o = child ? child->object() : nullptr;
            if (o && o->isWidgetType() && !static_cast<const QWidget*>(o)->isHidden() &&
                !o->property(kHiddenProperty).toBool())
                found.push_back(child);
        }
        if (const auto* surfaceWidget = dynamic_cast<const SurfaceWidget*>(widget())) {
            const auto pictures = surfaceWidget->windowless().accessibility().children();
            found.insert(found.end(), pictures.begin(), pictures.end());
        }
        if (QAccessibleInterface* notification = notificationOf(widget())) found.push_back(notification);
        return found;
    }
};

// Only widgets that carry a role of the platform's get an interface here; the
// mark is taken off before a widget is deleted, so none is made for one that
// is going.
QAccessibleInterface* platformInterface(const QString&, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    const QVariant role = object->property(kRoleProperty);
    if (!role.isValid()) return nullptr;
    return new PlatformInterface(static_cast<QWidget*>(object), static_cast<QAccessible::Role>(role.toInt()));
}

}  // namespace

void giveAccessibleRole(QWidget* widget) {
    if (const auto role = platformRole(widget)) setRole(widget, role);
}

void forgetAccessibleRole(QWidget* widget) { setRole(widget, std::nullopt); }

// QWidget::setAccessibleName announces the change, and announcing it makes
// the widget's interface whether or not anyone listens.
void setAccessibleName(QWidget* widget, std::string_view text) {
    if (!widget->property(kRoleProperty).isValid()) {
        widget->setAccessibleName(toQString(text));
        return;
    }
    widget->setProperty(kNameProperty, toQString(text));
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(widget, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

// A description of a widget the platform paints is read when a screen reader
// asks: the dial's says the time, and telling each second of it would talk
// over everything else.
void setAccessibleDescription(QWidget* widget, std::string_view text) {
    if (widget->property(kRoleProperty).isValid()) widget->setProperty(kDescriptionProperty, toQString(text));
    else widget->setAccessibleDescription(toQString(text));
}

void hideFromScreenReaders(QWidget* widget) {
    widget->setProperty(kHiddenProperty, true);
    neverReport(widget);
}

void installAccessibleRoles() {
    static const bool installed = (QAccessible::installFactory(&platformInterface), true);
    (void)installed;
}

// The new text replaces the old one, as a screen reader sees text change.
void say(QWidget* window, const QString& text) {
    const QString before = window->property(kSaidProperty).toString();
    window->setProperty(kSaidProperty, text);
    window->setProperty(kTimesSaidProperty, timesSaid(window) + 1);
    if (!QAccessible::isActive()) return;
    if (!before.isEmpty()) {
        QAccessibleTextRemoveEvent removed(window, 0, before);
        QAccessible::updateAccessibility(&removed);
    }
    QAccessibleTextInsertEvent inserted(window, 0, text);
    QAccessible::updateAccessibility(&inserted);
    QAccessibleInterface* notification = notificationOf(window);
    if (!notification) {
        const QAccessible::Id id = QAccessible::registerAccessibleInterface(new NotificationAccessible(*window));
        window->setProperty(kNotificationProperty, id);
        notification = QAccessible::accessibleInterface(id);
    }
    QAccessibleEvent shown(notification, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

int timesSaid(const QWidget* window) { return window->property(kTimesSaidProperty).toInt(); }

bool qtsOwn(QAccessibleInterface* iface) {
    QObject* o = iface->object();
    return o && o->isWidgetType() && !o->property(kRoleProperty).isValid();
}

QRect screenRect(QAccessibleInterface* iface) {
    if (!qtsOwn(iface)) return iface->rect();
    return inScreenPixels(*static_cast<QWidget*>(iface->object()), iface->rect());
}

void markAccessibleWindow(QWidget* window, bool on) {
    setRole(window, on ? std::optional(QAccessible::Window) : std::nullopt);
    if (!on && notificationOf(window)) {
        QAccessible::deleteAccessibleInterface(window->property(kNotificationProperty).toUInt());
        window->setProperty(kNotificationProperty, QVariant());
    }
}


}  // namespace velorina::detail
