/*
 * Wraps libatspi's C objects so that a test can read and drive a program as a screen reader does.
 * An Accessible owns one reference to its object; its methods fetch the interface they need, make
 * their calls and release it, and a missing interface shows as an empty or false result.
 * AtspiClient starts libatspi and finds applications and windows by polling. Events are recorded
 * while waitFor() runs the main context, so a test calls listen() before the action whose events
 * it wants, and waits afterwards.
 */
#include "atspi_client.h"

#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace e2e {

namespace {

using Clock = std::chrono::steady_clock;

// Takes a string that libatspi hands over, and frees it.
std::string take(gchar* text) {
    // A null string becomes an empty one, so a failed query looks the same as an empty text.
    std::string s = text ? text : "";
    g_free(text);
    return s;
}

void handlePending() {
    // FALSE keeps the iteration from blocking: the loop ends as soon as no source of the default
    // context is ready.
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
}

}  // namespace

Accessible::Accessible(AtspiAccessible* object) : object_(object) {
    if (!object_) throw std::invalid_argument("no accessible object");
}
Accessible::Accessible(const Accessible& other) : object_(static_cast<AtspiAccessible*>(g_object_ref(other.object_))) {}
Accessible& Accessible::operator=(const Accessible& other) {
    if (this != &other) {
        // Each wrapper holds its own reference, so the new object gains one and the old object
        // loses the one held here.
        g_object_ref(other.object_);
        g_object_unref(object_);
        object_ = other.object_;
    }
    return *this;
}
Accessible::~Accessible() { g_object_unref(object_); }

// libatspi keeps one object for each object of the program.
bool Accessible::operator==(const Accessible& other) const { return object_ == other.object_; }

void Accessible::fresh() const { atspi_accessible_clear_cache(object_); }

std::string Accessible::name() const {
    fresh();
    return take(atspi_accessible_get_name(object_, nullptr));
}

std::string Accessible::description() const {
    fresh();
    return take(atspi_accessible_get_description(object_, nullptr));
}

AtspiRole Accessible::role() const { return atspi_accessible_get_role(object_, nullptr); }

bool Accessible::has(AtspiStateType state) const {
    fresh();
    AtspiStateSet* states = atspi_accessible_get_state_set(object_);
    // A state set that could not be read counts as the state being absent.
    const bool found = states && atspi_state_set_contains(states, state);
    if (states) g_object_unref(states);
    return found;
}

std::vector<Accessible> Accessible::children() const {
    fresh();
    std::vector<Accessible> result;
    // A child that goes away between the count and its own query comes back null and is skipped,
    // so the result may be shorter than the count.
    const int count = atspi_accessible_get_child_count(object_, nullptr);
    for (int i = 0; i < count; ++i)
        if (AtspiAccessible* child = atspi_accessible_get_child_at_index(object_, i, nullptr)) result.emplace_back(child);
    return result;
}

Accessible::Extents Accessible::extents() const {
    AtspiComponent* component = atspi_accessible_get_component_iface(object_);
    if (!component) return {};
    AtspiRect* r = atspi_component_get_extents(component, ATSPI_COORD_TYPE_SCREEN, nullptr);
    // The rectangle is a separate allocation, so the component can be released before it is read.
    g_object_unref(component);
    if (!r) return {};
    const Extents e{r->x, r->y, r->width, r->height};
    g_free(r);
    return e;
}

std::optional<Accessible> Accessible::at(int x, int y) const {
    AtspiComponent* component = atspi_accessible_get_component_iface(object_);
    if (!component) return std::nullopt;
    AtspiAccessible* found = atspi_component_get_accessible_at_point(component, x, y, ATSPI_COORD_TYPE_SCREEN, nullptr);
    g_object_unref(component);
    if (!found) return std::nullopt;
    return Accessible(found);
}

std::vector<std::string> Accessible::actions() const {
    std::vector<std::string> names;
    AtspiAction* action = atspi_accessible_get_action_iface(object_);
    if (!action) return names;
    const int count = atspi_action_get_n_actions(action, nullptr);
    for (int i = 0; i < count; ++i) names.push_back(take(atspi_action_get_action_name(action, i, nullptr)));
    g_object_unref(action);
    return names;
}

bool Accessible::doAction(const std::string& wanted) const {
    AtspiAction* action = atspi_accessible_get_action_iface(object_);
    if (!action) return false;
    bool done = false;
    const int count = atspi_action_get_n_actions(action, nullptr);
    // The search stops at the first action that succeeds; one of the wanted name whose call fails
    // does not end it.
    for (int i = 0; i < count && !done; ++i)
        if (take(atspi_action_get_action_name(action, i, nullptr)) == wanted)
            done = atspi_action_do_action(action, i, nullptr);
    g_object_unref(action);
    return done;
}

std::optional<double> Accessible::value() const {
    AtspiValue* value = atspi_accessible_get_value_iface(object_);
    if (!value) return std::nullopt;
    // An empty result means that the object has no value interface; an error in this read is not
    // told apart from a number.
    const double v = atspi_value_get_current_value(value, nullptr);
    g_object_unref(value);
    return v;
}

bool Accessible::setValue(double v) const {
    AtspiValue* value = atspi_accessible_get_value_iface(object_);
    if (!value) return false;
    const bool set = atspi_value_set_current_value(value, v, nullptr);
    g_object_unref(value);
    return set;
}

bool Accessible::sendValue(double v) const {
    const AtspiObject* object = ATSPI_OBJECT(object_);
    if (!object->app || !object->app->bus) return false;
    // Built by hand because atspi_value_set_current_value() waits for the reply. The call goes
    // straight to the program's bus name and the object's path.
    DBusMessage* set = dbus_message_new_method_call(object->app->bus_name, object->path,
                                                    "org.freedesktop.DBus.Properties", "Set");
    if (!set) return false;
    const char* interface = "org.a11y.atspi.Value";
    const char* property = "CurrentValue";
    DBusMessageIter args, variant;
    dbus_message_iter_init_append(set, &args);
    // Set takes the interface name, the property name and a variant. The double has to go inside
    // the opened variant, whose signature must match it, and the first step that fails skips the
    // rest.
    bool built = dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &interface) &&
                 dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &property) &&
                 dbus_message_iter_open_container(&args, DBUS_TYPE_VARIANT, DBUS_TYPE_DOUBLE_AS_STRING, &variant);
    built = built && dbus_message_iter_append_basic(&variant, DBUS_TYPE_DOUBLE, &v) &&
            dbus_message_iter_close_container(&args, &variant);
    dbus_message_set_no_reply(set, TRUE);
    // True means that the message was queued, not that the program accepted the value.
    const bool sent = built && dbus_connection_send(object->app->bus, set, nullptr);
    // The connection keeps its own reference to a queued message, so this one can go before the
    // flush.
    dbus_message_unref(set);
    // Writes the queue out now; otherwise the message could wait until something else drives the
    // connection.
    dbus_connection_flush(object->app->bus);
    return sent;
}

std::vector<Accessible> Accessible::tree() const {
    std::vector<Accessible> all{*this};
    // Goes breadth first over a vector that grows meanwhile, hence the index instead of iterators,
    // which push_back could invalidate. A window with children A and B, where A holds C, gives
    // window, A, B, C.
    for (std::size_t i = 0; i < all.size(); ++i)
        for (Accessible& child : all[i].children()) all.push_back(std::move(child));
    return all;
}

std::optional<Accessible> Accessible::find(AtspiRole role, const std::string& name) const {
    // The whole tree is read before the first comparison, and its order makes a match nearer the
    // root win over a deeper one.
    for (const Accessible& a : tree())
        if (a.role() == role && a.name() == name) return a;
    return std::nullopt;
}

AtspiClient::AtspiClient() {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!bus || !*bus) throw std::runtime_error("no session bus: run the test under dbus-run-session");
    // A repeated atspi_init() returns a positive number, so a second client in the same process
    // passes this check.
    if (atspi_init() < 0) throw std::runtime_error("libatspi did not start");
    // The listener keeps this address for its callbacks, which is why the client can be neither
    // copied nor moved.
    listener_ = atspi_event_listener_new(&AtspiClient::onEvent, this, nullptr);
}

AtspiClient::~AtspiClient() {
    if (listener_) {
        // Deregistered before the client goes, since onEvent() would otherwise write to a
        // destroyed object.
        for (const std::string& type : types_) atspi_event_listener_deregister(listener_, type.c_str(), nullptr);
        g_object_unref(listener_);
    }
}

void AtspiClient::listen(const std::vector<std::string>& types) {
    for (const std::string& type : types)
        if (!atspi_event_listener_register(listener_, type.c_str(), nullptr))
            throw std::runtime_error("cannot listen to " + type);
    types_.insert(types_.end(), types.begin(), types.end());
}

void AtspiClient::onEvent(AtspiEvent* event, void* self) {
    AccessibleEvent e;
    e.type = event->type ? event->type : "";
    e.detail1 = event->detail1;
    // The data may hold something other than text, such as an object; text then stays empty.
    if (G_VALUE_HOLDS_STRING(&event->any_data) && g_value_get_string(&event->any_data))
        e.text = g_value_get_string(&event->any_data);
    if (event->source) {
        // The name is asked for anew, so it is the source's name when the event is handled, which
        // may differ from the one it had when the event was sent.
        atspi_accessible_clear_cache(event->source);
        e.sourceName = take(atspi_accessible_get_name(event->source, nullptr));
        e.sourceRole = atspi_accessible_get_role(event->source, nullptr);
    }
    static_cast<AtspiClient*>(self)->events_.push_back(std::move(e));
    // The callback owns the event, so all that is kept has been copied out by now.
    g_boxed_free(ATSPI_TYPE_EVENT, event);
}

bool AtspiClient::waitFor(const std::function<bool()>& condition, std::chrono::milliseconds deadline) {
    const auto until = Clock::now() + deadline;
    // The condition is checked at least once, even with a deadline of zero. The time is looked at
    // between checks, so a slow condition can overrun it.
    do {
        handlePending();
        if (condition()) return true;
        std::this_thread::sleep_for(10ms);
    } while (Clock::now() < until);
    // One more round after the deadline catches what arrived during the last sleep.
    handlePending();
    return condition();
}

std::optional<AccessibleEvent> AtspiClient::waitForEvent(const std::function<bool(const AccessibleEvent&)>& match,
                                                         std::chrono::milliseconds deadline) {
    std::optional<AccessibleEvent> found;
    waitFor([&] {
        // Looks through everything recorded since the last forgetEvents(), so an event that came
        // before this call can match, and the earliest match wins.
        for (const AccessibleEvent& e : events_)
            if (match(e)) {
                found = e;
                return true;
            }
        return false;
    }, deadline);
    return found;
}

std::optional<Accessible> AtspiClient::application(const std::string& name, std::chrono::milliseconds deadline) {
    std::optional<Accessible> found;
    waitFor([&] {
        // The desktop's children are read again on every pass, so a program that registers while
        // the test waits is still found.
        Accessible desktop(atspi_get_desktop(0));
        for (const Accessible& app : desktop.children())
            if (app.name() == name) {
                found = app;
                return true;
            }
        return false;
    }, deadline);
    return found;
}

std::optional<Accessible> AtspiClient::window(const Accessible& application, const std::string& title,
                                              std::chrono::milliseconds deadline) {
    std::optional<Accessible> found;
    waitFor([&] {
        // A window of the right title that is not showing yet is passed over, and the next pass
        // asks again.
        for (const Accessible& w : application.children())
            if (w.name() == title && w.has(ATSPI_STATE_SHOWING)) {
                found = w;
                return true;
            }
        return false;
    }, deadline);
    return found;
}

}  // namespace e2e
