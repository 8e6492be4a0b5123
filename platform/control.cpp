#include "control.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>
#include <algorithm>
#include <optional>
#include <vector>

#include "canvas.h"
#include "control_widget.h"
#include "core/checked.h"
#include "core/error.h"
#include "core/pixels.h"

namespace velorina {

namespace {

constexpr char kRoleProperty[] = "velorinaAccessibleRole";
constexpr char kNameProperty[] = "velorinaAccessibleName";

QString toQString(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Qt knows the roles of its own widgets (buttons, labels, scroll bars). A
// picture box's drawing is painted by the platform on a frame, which Qt would
// take for a border.
std::optional<QAccessible::Role> platformRole(const QWidget* widget) {
    if (dynamic_cast<const detail::Canvas*>(widget)) return QAccessible::Canvas;
    return std::nullopt;
}

void setRole(QWidget* widget, std::optional<QAccessible::Role> role) {
    widget->setProperty(kRoleProperty, role ? QVariant(static_cast<int>(*role)) : QVariant());
}

// A window or picture box painted by the platform. It keeps its name where
// this interface reads it, so that a name that changes often, as the dial's
// does, makes no interface unless a screen reader asks. Its windowless
// pictures follow its child widgets among its children.
class PlatformInterface : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            const QVariant name = object()->property(kNameProperty);
            if (name.isValid()) return name.toString();
        }
        return QAccessibleWidget::text(t);
    }
    int childCount() const override {
        return QAccessibleWidget::childCount() + static_cast<int>(windowlessChildren().size());
    }
    QAccessibleInterface* child(int index) const override {
        const int widgets = QAccessibleWidget::childCount();
        if (index < widgets) return QAccessibleWidget::child(index);
        const auto items = windowlessChildren();
        const auto at = static_cast<std::size_t>(index - widgets);
        return at < items.size() ? items[at] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto items = windowlessChildren();
        const auto it = std::find(items.begin(), items.end(), child);
        if (it == items.end()) return QAccessibleWidget::indexOfChild(child);
        return QAccessibleWidget::childCount() + static_cast<int>(it - items.begin());
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const auto* canvas = dynamic_cast<const detail::Canvas*>(widget());
        return canvas ? canvas->accessibility().childAt(QPoint(x, y)) : QAccessibleWidget::childAt(x, y);
    }

private:
    std::vector<QAccessibleInterface*> windowlessChildren() const {
        const auto* canvas = dynamic_cast<const detail::Canvas*>(widget());
        return canvas ? canvas->accessibility().children() : std::vector<QAccessibleInterface*>();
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

Control::Control(Container& parent, Twips left, Twips top, Twips width, Twips height, bool visible)
    : parent_(parent), left_(left), top_(top), width_(width), height_(height), visible_(visible) {}

Control::~Control() {
    if (QWidget* widget = widgetOf(*this)) {
        setRole(widget, std::nullopt);
        widget->hide();
        widget->deleteLater();
    }
}

void detail::ControlWidget::attach(Control& control, QWidget* widget) {
    control.widget_ = std::make_unique<ControlWidget>(ControlWidget{widget});
    widget->setParent(control.parent_.hostCanvas());
    widget->setAttribute(Qt::WA_NoMousePropagation);
    if (const auto role = platformRole(widget)) setRole(widget, role);
    control.applyGeometry();
    widget->setVisible(control.visible_);
}

void Control::applyGeometry() {
    QWidget* widget = widgetOf(*this);
    if (!widget) return;
    const int origin = parent_.innerOffsetPx();
    using detail::wholePixels;
    widget->setGeometry(wholePixels(left_) + origin, wholePixels(top_) + origin, std::max(0, wholePixels(width_)),
                        std::max(0, wholePixels(height_)));
}

void Control::takeWidgetSize() {
    const QWidget* widget = widgetOf(*this);
    width_ = detail::twipsOf(widget->width());
    height_ = detail::twipsOf(widget->height());
}

void Control::setLeft(Twips v) {
    left_ = v;
    applyGeometry();
}
void Control::setTop(Twips v) {
    top_ = v;
    applyGeometry();
}
void Control::move(Twips left, Twips top) {
    left_ = left;
    top_ = top;
    applyGeometry();
}
void Control::setVisible(bool on) {
    visible_ = on;
    if (QWidget* widget = widgetOf(*this)) widget->setVisible(on);
}

// QWidget::setAccessibleName announces the change, and announcing it makes
// the widget's interface whether or not anyone listens.
void Control::setAccessibleName(std::string_view text) {
    QWidget* widget = widgetOf(*this);
    if (!widget) return;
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

void Control::setAccessibleDescription(std::string_view text) {
    if (QWidget* widget = widgetOf(*this)) widget->setAccessibleDescription(toQString(text));
}

namespace detail {

void installAccessibleRoles() {
    static const bool installed = (QAccessible::installFactory(&platformInterface), true);
    (void)installed;
}

void markAccessibleWindow(QWidget* window, bool on) {
    setRole(window, on ? std::optional(QAccessible::Window) : std::nullopt);
}

}  // namespace detail

}  // namespace velorina
