#include "access_mirror.h"

#include "access/widget_accessible.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <emscripten/bind.h>
#include <emscripten/val.h>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace velorina::detail {

namespace {

using emscripten::val;

constexpr char kIdPrefix[] = "velorina-a11y-";
// Longer than a frame or two, in which the browser brings its accessibility
// tree up to date; shorter than a screen reader would take to notice.
constexpr int kLiveRegionBeat = 100;  // ms

// What one mirrored object shows a screen reader, in the page's own words.
struct Mirrored {
    std::string role;
    std::string name;
    std::string description;
    std::string valueText;
    double value = 0, minimum = 0, maximum = 0;
    bool checkable = false, checked = false, focused = false, disabled = false;
    int position = 0, setSize = 0;  // a list item's place in its list, from 1
    std::string liveText;  // a window's: what it said last
    int timesSaid = 0;
    QRectF place;  // where it is drawn, in CSS pixels from its parent element's corner
    bool operator==(const Mirrored&) const = default;
};

std::string utf8(const QString& text) { return text.toStdString(); }

// Where an object is drawn, in the page's CSS pixels from the canvas's
// corner, which are the program's logical pixels from the screen's.
QRectF pagePlace(QAccessibleInterface& object) {
    const QRect shown = screenRect(&object);
    const QWindow* window = object.window();
    if (shown.isEmpty() || !window) return {};
    const qreal ratio = window->devicePixelRatio();
    return QRectF(QPointF(shown.topLeft()) / ratio - QPointF(window->screen()->geometry().topLeft()),
                  QSizeF(shown.size()) / ratio);
}

// The page's role for a Qt role; empty for what a screen reader gets nothing
// from (a frame, a picture without a name).
std::string pageRole(QAccessibleInterface& object, const QString& name) {
    const bool pressable = object.actionInterface() &&
                           object.actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction());
    switch (object.role()) {
        case QAccessible::Window: return "group";
        case QAccessible::Dialog:
        case QAccessible::AlertMessage: return "alertdialog";
        case QAccessible::Button: return "button";
        case QAccessible::List: return "listbox";
        case QAccessible::ListItem: return "option";
        case QAccessible::ScrollBar:
        case QAccessible::Slider: return "slider";
        case QAccessible::StaticText: return name.isEmpty() ? "" : "note";
        case QAccessible::Canvas:
        case QAccessible::Graphic: return pressable ? "button" : name.isEmpty() ? "" : "img";
        default: return name.isEmpty() ? "" : "group";
    }
}

// `place` is the object's place among its parent's children and their count;
// `origin` where its parent element's corner is in the page.
Mirrored read(QAccessibleInterface& object, std::pair<int, int> place, QPointF origin) {
    Mirrored m;
    const QString name = object.text(QAccessible::Name);
    m.role = pageRole(object, name);
    m.name = utf8(name);
    m.description = utf8(object.text(QAccessible::Description));
    const QAccessible::State state = object.state();
    m.focused = state.focused;
    m.disabled = state.disabled;
    m.checkable = object.role() == QAccessible::ListItem;
    m.checked = state.checked;
    // A screen reader says where the day is in the year ("90 di 365").
    if (m.checkable) {
        m.position = place.first + 1;
        m.setSize = place.second;
    }
    if (QAccessibleValueInterface* value = object.valueInterface()) {
        m.value = value->currentValue().toDouble();
        m.minimum = value->minimumValue().toDouble();
        m.maximum = value->maximumValue().toDouble();
        // A value's meaning is said with it, as the desktop's screen reader
        // hears it from the description.
        m.valueText = std::to_string(static_cast<long long>(m.value));
        if (!m.description.empty()) m.valueText += ". " + m.description;
    }
    if (object.role() == QAccessible::Window) {
        if (QAccessibleTextInterface* said = object.textInterface())
            m.liveText = utf8(said->text(0, said->characterCount()));
        if (const QObject* window = object.object(); window && window->isWidgetType())
            m.timesSaid = timesSaid(static_cast<const QWidget*>(window));
    }
    m.place = pagePlace(object).translated(-origin);
    return m;
}

class Mirror : public QObject {
public:
    explicit Mirror(QObject* parent) : QObject(parent) {
        tick_.setInterval(1000);
        connect(&tick_, &QTimer::timeout, this, &Mirror::sync);
        qApp->installEventFilter(this);
    }

    // The press that a screen reader asks of an element.
    void press(const std::string& element) {
        const auto it = byElement_.find(element);
        if (it == byElement_.end()) return;
        QAccessibleInterface* object = QAccessible::accessibleInterface(it->second);
        if (object && object->actionInterface())
            object->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }

protected:
    // Whatever input or a window does may change what a screen reader reads:
    // the mirror follows once the event is handled. The screen comes first:
    // the mirror's first round, some four hundred elements, waits until the
    // first frame has been painted.
    bool eventFilter(QObject*, QEvent* event) override {
        if (!painted_) {
            if (event->type() == QEvent::Paint) {
                painted_ = true;
                tick_.start();
                follow();
            }
            return false;
        }
        switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseMove:
            case QEvent::FocusIn:
            case QEvent::Show:
            case QEvent::Hide:
            case QEvent::WindowTitleChange:
            case QEvent::WindowActivate:
            case QEvent::Move:
            case QEvent::Resize:
                follow();
                break;
            default:
                break;
        }
        return false;
    }

private:
    void follow() {
        if (pending_) return;
        pending_ = true;
        QTimer::singleShot(0, this, &Mirror::sync);
    }

    struct Element {
        val node = val::null();
        Mirrored shown;
        std::vector<std::string> children;
        val live = val::null();
        int saying = 0;  // which of the window's words the live region is about to be given
    };

    // The canvas that Qt draws the windows on, which has the keyboard and
    // tells screen readers of the focused element.
    static val canvas() {
        const val containers = val::module_property("qtContainerElements");
        if (containers.isUndefined() || containers["length"].as<int>() == 0) return val::null();
        val first = containers[0];
        if (first["tagName"].as<std::string>() == "CANVAS") return first;
        return first.call<val>("querySelector", std::string("canvas"));
    }

    // The page's layer of the mirrored elements, above the canvas, each
    // element laid out where its object is drawn. Chromium lays out none of a
    // canvas's fallback content: there every element would have no place of
    // its own, for a magnifier that follows the focus or a screen reader's
    // focus ring and touch exploration. The canvas keeps the keyboard and
    // names the focused element as its active descendant, which Chromium
    // takes outside it too; it cannot own the layer (aria-owns), as Qt makes
    // the canvas editable, and Chromium lets no editable element own others.
    static val layer() { return val::global("document").call<val>("getElementById", std::string("velorina-a11y")); }

    void sync() {
        pending_ = false;
        val screen = canvas();
        val elements = layer();
        if (screen.isNull() || screen.isUndefined() || elements.isNull()) return;
        std::unordered_set<std::string> seen;
        std::vector<std::string> top;
        std::string focusedElement;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible()) continue;
            QAccessibleInterface* object = QAccessible::queryAccessibleInterface(window);
            if (object) top.push_back(mirror(*object, seen, {0, 1}, {}));
        }
        // The window's focused object, which for the ring is its day rather
        // than the widget that takes its keys.
        if (QWidget* active = QApplication::activeWindow())
            if (QAccessibleInterface* object = QAccessible::queryAccessibleInterface(active))
                focusedElement = focusedIn(*object);
        placeChildren(elements, top, rootChildren_);
        for (auto it = elements_.begin(); it != elements_.end();) {
            if (seen.count(it->first)) {
                ++it;
                continue;
            }
            it->second.node.call<void>("remove");
            byElement_.erase(it->first);
            it = elements_.erase(it);
        }
        if (focusedElement != activeDescendant_) {
            activeDescendant_ = focusedElement;
            if (focusedElement.empty()) screen.call<void>("removeAttribute", std::string("aria-activedescendant"));
            else screen.call<void>("setAttribute", std::string("aria-activedescendant"), focusedElement);
        }
        if (QWidget* active = QApplication::activeWindow(); active && active->windowTitle() != label_) {
            label_ = active->windowTitle();
            screen.call<void>("setAttribute", std::string("aria-label"), utf8(label_));
        }
    }

    // The element of the object that has the keyboard: a list's focused item
    // rather than the list.
    std::string focusedIn(QAccessibleInterface& object) {
        QAccessibleInterface* at = &object;
        for (int depth = 0; depth < 8; ++depth) {
            QAccessibleInterface* inner = at->focusChild();
            if (!inner || inner == at) break;
            at = inner;
        }
        const std::string id = kIdPrefix + std::to_string(QAccessible::uniqueId(at));
        return elements_.count(id) ? id : std::string();
    }

    std::string mirror(QAccessibleInterface& object, std::unordered_set<std::string>& seen,
                       std::pair<int, int> place, QPointF origin) {
        const QAccessible::Id uid = QAccessible::uniqueId(&object);
        const std::string id = kIdPrefix + std::to_string(uid);
        seen.insert(id);
        auto [it, made] = elements_.try_emplace(id);
        Element& element = it->second;
        if (made) {
            element.node = val::global("document").call<val>("createElement", std::string("div"));
            element.node.set("id", id);
            byElement_[id] = uid;
        }
        const Mirrored now = read(object, place, origin);
        if (made || !(now == element.shown)) write(element, now, made);
        std::vector<std::string> children;
        const int count = object.childCount();
        for (int i = 0; i < count; ++i)
            if (QAccessibleInterface* child = object.child(i); child && !child->state().invisible)
                children.push_back(mirror(*child, seen, {i, count}, origin + now.place.topLeft()));
        placeChildren(element.node, children, element.children);
        return id;
    }

    void placeChildren(val parent, const std::vector<std::string>& now, std::vector<std::string>& before) {
        if (now == before) return;
        for (const std::string& id : now) parent.call<void>("appendChild", elements_.at(id).node);
        before = now;
    }

    static void attribute(val& node, const char* name, const std::string& value) {
        if (value.empty()) node.call<void>("removeAttribute", std::string(name));
        else node.call<void>("setAttribute", std::string(name), value);
    }

    static std::string number(double value) { return std::to_string(static_cast<long long>(value)); }

    static std::string cssPixels(qreal value) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2fpx", value);
        return text;
    }

    void write(Element& element, const Mirrored& now, bool made) {
        val& node = element.node;
        const Mirrored& was = element.shown;
        if (made || now.role != was.role) attribute(node, "role", now.role.empty() ? "none" : now.role);
        if (made || now.name != was.name) attribute(node, "aria-label", now.name);
        if (made || now.description != was.description) attribute(node, "aria-description", now.description);
        if (now.role == "slider") {
            attribute(node, "aria-valuenow", number(now.value));
            attribute(node, "aria-valuemin", number(now.minimum));
            attribute(node, "aria-valuemax", number(now.maximum));
            attribute(node, "aria-valuetext", now.valueText);
        }
        if (now.checkable) {
            attribute(node, "aria-checked", now.checked ? "true" : "false");
            attribute(node, "aria-selected", now.focused ? "true" : "false");
        }
        if (made || now.position != was.position || now.setSize != was.setSize) {
            attribute(node, "aria-posinset", now.position ? number(now.position) : "");
            attribute(node, "aria-setsize", now.setSize ? number(now.setSize) : "");
        }
        if (made || now.disabled != was.disabled) attribute(node, "aria-disabled", now.disabled ? "true" : "");
        if (now.role == "option" || now.role == "button" || now.role == "slider") attribute(node, "tabindex", "-1");
        if (made || now.place != was.place) {
            val style = node["style"];
            style.set("left", cssPixels(now.place.x()));
            style.set("top", cssPixels(now.place.y()));
            style.set("width", cssPixels(now.place.width()));
            style.set("height", cssPixels(now.place.height()));
        }
        const bool saysAgain = now.timesSaid != was.timesSaid;
        element.shown = now;
        if (saysAgain) say(element, now.liveText);
    }

    // A window's words go into a polite live region of its own. The region
    // is emptied, and given the words once the browser has had a moment to
    // see it empty: words said again, as a second press of the same day says
    // them, are then new words in the region, where the same text set again
    // would change nothing that a screen reader hears of. A region made with
    // words in it is not read either.
    void say(Element& element, const std::string& text) {
        if (element.live.isNull()) {
            element.live = val::global("document").call<val>("createElement", std::string("div"));
            element.live.call<void>("setAttribute", std::string("role"), std::string("status"));
            element.live.call<void>("setAttribute", std::string("aria-live"), std::string("polite"));
            element.node.call<void>("appendChild", element.live);
        }
        element.live.set("textContent", std::string());
        const int saying = ++element.saying;
        const std::string id = element.node["id"].as<std::string>();
        QTimer::singleShot(kLiveRegionBeat, this, [this, id, saying, text] {
            const auto it = elements_.find(id);
            // Words said since, or a window gone, take the place of these.
            if (it == elements_.end() || it->second.saying != saying) return;
            it->second.live.set("textContent", text);
        });
    }

    QTimer tick_;
    bool pending_ = false;
    bool painted_ = false;
    std::unordered_map<std::string, Element> elements_;
    std::unordered_map<std::string, QAccessible::Id> byElement_;
    std::vector<std::string> rootChildren_;
    std::string activeDescendant_;
    QString label_;
};

Mirror* theMirror = nullptr;

void pressElement(const std::string& element) {
    if (theMirror) theMirror->press(element);
}

}  // namespace

void startAccessibleMirror() { theMirror = new Mirror(qApp); }

}  // namespace velorina::detail

EMSCRIPTEN_BINDINGS(velorina_page) { emscripten::function("velorinaPress", &velorina::detail::pressElement); }
