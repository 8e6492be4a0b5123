#pragma once

// A screen reader's view of the program: the desktop's accessibility stack
// (at-spi2-core's bus and registry) read through its own client library,
// libatspi, as Orca reads it. The test runs under dbus-run-session, whose
// session bus starts the accessibility bus when it is first asked for.

#include <atspi/atspi.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

using namespace std::chrono_literals;

// One object of the accessible tree. What it reports is read afresh at every
// call, never from libatspi's cache, which a program's events may have left
// behind.
class Accessible {
public:
    explicit Accessible(AtspiAccessible* object);  // takes the reference
    Accessible(const Accessible& other);
    Accessible& operator=(const Accessible& other);
    ~Accessible();

    std::string name() const;
    std::string description() const;
    AtspiRole role() const;
    bool has(AtspiStateType state) const;
    std::vector<Accessible> children() const;
    // Where it shows, in screen pixels.
    struct Extents {
        int x = 0, y = 0, width = 0, height = 0;
    };
    Extents extents() const;
    // The deepest object at a point of the screen, as a screen reader asks
    // for what lies under the pointer.
    std::optional<Accessible> at(int x, int y) const;

    std::vector<std::string> actions() const;
    bool doAction(const std::string& action) const;

    std::optional<double> value() const;
    bool setValue(double v) const;
    // Sets the value and does not wait for the program's answer, or even ask
    // for one: a client that fires and forgets, as fast as the bus takes it.
    bool sendValue(double v) const;

    // Itself and every object below it.
    std::vector<Accessible> tree() const;
    // The first object of the tree with this role and name.
    std::optional<Accessible> find(AtspiRole role, const std::string& name) const;

    AtspiAccessible* raw() const { return object_; }
    bool operator==(const Accessible& other) const;

private:
    void fresh() const;
    AtspiAccessible* object_;
};

// What arrived from the program: the event's type, the object it came from,
// and its data when that is text.
struct AccessibleEvent {
    std::string type;
    std::string sourceName;
    AtspiRole sourceRole = ATSPI_ROLE_INVALID;
    std::string text;
    int detail1 = 0;
};

class AtspiClient {
public:
    AtspiClient();
    ~AtspiClient();
    AtspiClient(const AtspiClient&) = delete;
    AtspiClient& operator=(const AtspiClient&) = delete;

    // The application that the registry lists under this name.
    std::optional<Accessible> application(const std::string& name, std::chrono::milliseconds deadline = 10s);
    // Its top-level window with this title.
    std::optional<Accessible> window(const Accessible& application, const std::string& title,
                                     std::chrono::milliseconds deadline = 10s);

    // Records the events of these types ("object:text-changed:insert").
    void listen(const std::vector<std::string>& types);
    const std::vector<AccessibleEvent>& events() const { return events_; }
    void forgetEvents() { events_.clear(); }
    // Waits, handling the events as they come, until one that has arrived
    // matches; that one.
    std::optional<AccessibleEvent> waitForEvent(const std::function<bool(const AccessibleEvent&)>& match,
                                                std::chrono::milliseconds deadline = 5s);
    // Handles the events as they come until the condition holds.
    bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds deadline = 5s);

private:
    static void onEvent(AtspiEvent* event, void* self);
    AtspiEventListener* listener_ = nullptr;
    std::vector<std::string> types_;
    std::vector<AccessibleEvent> events_;
};

}  // namespace e2e
