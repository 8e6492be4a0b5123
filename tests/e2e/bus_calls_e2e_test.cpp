// Calls on the accessibility bus that no screen reader would send: any process
// of the user's may send them. Every method that the program's objects
// describe, called with no arguments, with arguments of the wrong types, with
// one argument too many, and with the right types at the edges of their
// ranges; the properties read, written with values of the wrong type, and all
// asked for at once; and busctl's introspection of each object. The program
// answers each call, with a result or an error, and is still there at the
// end. CTest runs this under dbus-run-session.

#include <gtest/gtest.h>

#include <dbus/dbus.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "atspi_client.h"
#include "x_session.h"
#include "year_window.h"

using namespace e2e;

namespace {

// A method as an object describes it: the types of its arguments, one letter each.
struct Method {
    std::string interface, name, arguments;
};

// The methods of an object's own description, read as plain text.
std::vector<Method> methodsIn(const std::string& xml) {
    std::vector<Method> found;
    static const std::regex tag(R"(<(/?)(interface|method|arg)\b([^>]*)>)");
    static const std::regex name(R"(\bname="([^"]*)\")"), type(R"(\btype="([^"]*)\")"),
        out(R"(\bdirection="out\")");
    std::string interface;
    std::optional<Method> method;
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), tag); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        const std::string attributes = m[3];
        const bool closing = m[1] == "/", selfClosing = !attributes.empty() && attributes.back() == '/';
        std::smatch a;
        if (m[2] == "interface") {
            if (closing) interface.clear();
            else if (std::regex_search(attributes, a, name)) interface = a[1];
        } else if (m[2] == "method") {
            if (closing) {
                if (method) found.push_back(*method);
                method.reset();
            } else if (std::regex_search(attributes, a, name)) {
                method = Method{interface, a[1], ""};
                if (selfClosing) found.push_back(*method), method.reset();
            }
        } else if (method && !closing && !std::regex_search(attributes, out) && std::regex_search(attributes, a, type)) {
            method->arguments += a[1];
        }
    }
    return found;
}

// Methods that the accessibility interfaces have and an object may answer
// without describing them: called wrongly too, on the objects that describe
// their interface.
const Method kUndescribed[] = {
    {"org.a11y.atspi.Accessible", "GetInterfaces", ""},
    {"org.a11y.atspi.Action", "GetActions", ""},
    {"org.a11y.atspi.Action", "GetLocalizedName", "i"},
    {"org.a11y.atspi.Component", "GetLayer", ""},
    {"org.a11y.atspi.Component", "GetMDIZOrder", ""},
    {"org.a11y.atspi.Component", "GetAlpha", ""},
    {"org.a11y.atspi.Component", "ScrollTo", "u"},
    {"org.a11y.atspi.Component", "ScrollToPoint", "uii"},
    {"org.a11y.atspi.Text", "GetStringAtOffset", "iu"},
    {"org.a11y.atspi.Text", "GetAttributeRun", "ib"},
    {"org.a11y.atspi.Text", "GetDefaultAttributeSet", ""},
    {"org.a11y.atspi.Text", "ScrollSubstringTo", "iiu"},
    {"org.a11y.atspi.Selection", "DeselectChild", "i"},
    {"org.a11y.atspi.Table", "GetRowColumnExtentsAtIndex", "i"},
};

// One argument of a basic type, or a variant holding an int.
struct Value {
    char type;
    long long number = 0;
    std::string text = {};
    Value(char t, long long n = 0, std::string s = {}) : type(t), number(n), text(std::move(s)) {}
};

bool append(DBusMessageIter* args, const Value& v) {
    switch (v.type) {
        case 'i': {
            dbus_int32_t n = static_cast<dbus_int32_t>(v.number);
            return dbus_message_iter_append_basic(args, DBUS_TYPE_INT32, &n);
        }
        case 'u': {
            dbus_uint32_t n = static_cast<dbus_uint32_t>(v.number);
            return dbus_message_iter_append_basic(args, DBUS_TYPE_UINT32, &n);
        }
        case 'n': {
            dbus_int16_t n = static_cast<dbus_int16_t>(v.number);
            return dbus_message_iter_append_basic(args, DBUS_TYPE_INT16, &n);
        }
        case 'b': {
            dbus_bool_t b = v.number != 0;
            return dbus_message_iter_append_basic(args, DBUS_TYPE_BOOLEAN, &b);
        }
        case 'd': {
            double d = static_cast<double>(v.number);
            return dbus_message_iter_append_basic(args, DBUS_TYPE_DOUBLE, &d);
        }
        case 's': {
            const char* s = v.text.c_str();
            return dbus_message_iter_append_basic(args, DBUS_TYPE_STRING, &s);
        }
        case 'v': {
            DBusMessageIter inner;
            dbus_int32_t n = static_cast<dbus_int32_t>(v.number);
            return dbus_message_iter_open_container(args, DBUS_TYPE_VARIANT, DBUS_TYPE_INT32_AS_STRING, &inner) &&
                   dbus_message_iter_append_basic(&inner, DBUS_TYPE_INT32, &n) &&
                   dbus_message_iter_close_container(args, &inner);
        }
    }
    return false;
}

// Values of the given types, every one of them at the same edge of its range.
std::vector<Value> atEdge(const std::string& types, int edge) {
    static const long long ints[] = {INT_MIN, -1, INT_MAX}, uints[] = {0, 1, UINT_MAX};
    static const char* const texts[] = {"", "\x01", "org.a11y.atspi.Accessible"};
    std::vector<Value> values;
    for (char t : types) values.push_back({t, t == 'u' ? uints[edge] : ints[edge], texts[edge]});
    return values;
}

// The same count of arguments, each of another type than asked.
std::vector<Value> wrongTypes(const std::string& types) {
    std::vector<Value> values;
    for (char t : types) values.push_back(t == 's' ? Value{'i', 7} : Value{'s', 0, "7"});
    return values;
}

struct Answer {
    bool answered = false;  // a result or an error of the program's own, not silence
    std::string error;
};

// The program may be built with the sanitizers, which make it several times
// slower to start and to switch, more so on a busy machine.
constexpr auto kWindowDeadline = 120s;

// A sanitizer's report in what the program wrote to its standard error.
bool holdsSanitizerReport(const std::string& path) {
    std::ifstream file(path);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (const char* mark : {"Sanitizer", "ASan", "runtime error:"})
        if (text.find(mark) != std::string::npos) return true;
    return false;
}

class BusCalls : public ::testing::Test {
protected:
    void SetUp() override {
        x.sendProgramErrorsTo(errors);
        // The clock library comes first in the list of preloaded libraries;
        // a program built with AddressSanitizer then needs to be told that is
        // as meant. Any other build ignores the variable.
        const char* asan = std::getenv("ASAN_OPTIONS");
        const std::string asanOptions =
            std::string("ASAN_OPTIONS=") + (asan ? asan + std::string(":") : "") + "verify_asan_link_order=0";
        x.startProgram("@2026-12-22 10:30:15", {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1", asanOptions});
        auto year = waitForYearWindow(x, kWindowDeadline);
        ASSERT_TRUE(year) << "no year window, maximised and painted";
        auto app = client.application("Velorina");
        ASSERT_TRUE(app) << "the registry lists no program named Velorina";
        program.emplace(*app);
        const AtspiObject* object = ATSPI_OBJECT(program->raw());
        ASSERT_TRUE(object->app && object->app->bus);
        bus = object->app->bus;
        busName = object->app->bus_name;
    }

    Answer call(const std::string& path, const std::string& interface, const std::string& member,
                const std::vector<Value>& values) {
        DBusMessage* message =
            dbus_message_new_method_call(busName.c_str(), path.c_str(), interface.empty() ? nullptr : interface.c_str(),
                                         member.c_str());
        DBusMessageIter args;
        dbus_message_iter_init_append(message, &args);
        for (const Value& v : values) EXPECT_TRUE(append(&args, v));
        DBusError error;
        dbus_error_init(&error);
        DBusMessage* reply = dbus_connection_send_with_reply_and_block(bus, message, 10000, &error);
        dbus_message_unref(message);
        Answer answer;
        if (reply) {
            answer.answered = true;
            dbus_message_unref(reply);
        } else {
            answer.error = error.name ? error.name : "";
            // Silence, or a program that has gone, is no answer.
            answer.answered = answer.error != DBUS_ERROR_NO_REPLY && answer.error != DBUS_ERROR_TIMEOUT &&
                              answer.error != DBUS_ERROR_SERVICE_UNKNOWN && answer.error != DBUS_ERROR_NAME_HAS_NO_OWNER;
            dbus_error_free(&error);
        }
        return answer;
    }

    std::string introspection(const std::string& path) {
        DBusMessage* message = dbus_message_new_method_call(busName.c_str(), path.c_str(),
                                                            "org.freedesktop.DBus.Introspectable", "Introspect");
        DBusMessage* reply = dbus_connection_send_with_reply_and_block(bus, message, 10000, nullptr);
        dbus_message_unref(message);
        std::string xml;
        const char* text = nullptr;
        if (reply && dbus_message_get_args(reply, nullptr, DBUS_TYPE_STRING, &text, DBUS_TYPE_INVALID)) xml = text;
        if (reply) dbus_message_unref(reply);
        return xml;
    }

    // One object of each role of the window's tree, the window among them.
    std::vector<std::string> pathsOfEachRole(const Accessible& top) {
        std::set<AtspiRole> seen;
        std::vector<std::string> paths{ATSPI_OBJECT(program->raw())->path};
        for (const Accessible& a : top.tree())
            if (seen.insert(a.role()).second) paths.push_back(ATSPI_OBJECT(a.raw())->path);
        return paths;
    }

    // Every way of getting a call wrong, on every method of each object.
    void callEverythingWrongly(const std::vector<std::string>& paths) {
        for (const std::string& path : paths) {
            SCOPED_TRACE(path);
            const std::string xml = introspection(path);
            ASSERT_FALSE(xml.empty()) << "no description, or no program";
            std::vector<Method> methods = methodsIn(xml);
            ASSERT_FALSE(methods.empty());
            std::set<std::string> interfaces;
            for (const Method& m : methods) interfaces.insert(m.interface);
            for (const Method& m : kUndescribed)
                if (interfaces.count(m.interface)) methods.push_back(m);
            std::map<std::string, std::vector<std::string>> properties;
            static const std::regex property(R"(<property[^>]*\bname="([^"]*)\")");
            for (const Method& m : methods) {
                const std::string where = m.interface + "." + m.name + "(" + m.arguments + ")";
                std::vector<std::vector<Value>> tries;
                if (!m.arguments.empty()) tries.push_back({});
                if (!m.arguments.empty()) tries.push_back(wrongTypes(m.arguments));
                std::vector<Value> extra = atEdge(m.arguments, 1);
                extra.push_back({'i', 1});
                tries.push_back(extra);
                // The right types, at the edges: never a valid index, so
                // nothing is pressed or set, but what is asked is asked.
                if (!m.arguments.empty())
                    for (int edge : {0, 2}) tries.push_back(atEdge(m.arguments, edge));
                for (const auto& values : tries) {
                    const Answer a = call(path, m.interface, m.name, values);
                    ASSERT_TRUE(a.answered) << where << " with " << values.size() << " arguments: " << a.error;
                }
            }
            // Each interface's properties, by the names the object gives them.
            static const std::regex interfaceBody(R"(<interface\s+name="([^"]*)\"[\s\S]*?</interface>)");
            for (auto it = std::sregex_iterator(xml.begin(), xml.end(), interfaceBody); it != std::sregex_iterator(); ++it) {
                const std::string interface = (*it)[1], body = (*it)[0];
                for (auto p = std::sregex_iterator(body.begin(), body.end(), property); p != std::sregex_iterator(); ++p)
                    properties[interface].push_back((*p)[1]);
            }
            const std::string props = "org.freedesktop.DBus.Properties";
            for (const auto& [interface, names] : properties) {
                SCOPED_TRACE(interface);
                EXPECT_TRUE(call(path, props, "GetAll", {{'s', 0, interface}}).answered);
                for (const std::string& name : names) {
                    EXPECT_TRUE(call(path, props, "Get", {{'s', 0, interface}, {'s', 0, name}}).answered) << name;
                    // A value of the wrong type: a text where a number or a name is kept.
                    DBusMessage* set = dbus_message_new_method_call(busName.c_str(), path.c_str(), props.c_str(), "Set");
                    DBusMessageIter args, variant;
                    dbus_message_iter_init_append(set, &args);
                    const char *i = interface.c_str(), *n = name.c_str();
                    dbus_uint64_t wrong = 7;
                    dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &i);
                    dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &n);
                    dbus_message_iter_open_container(&args, DBUS_TYPE_VARIANT, DBUS_TYPE_UINT64_AS_STRING, &variant);
                    dbus_message_iter_append_basic(&variant, DBUS_TYPE_UINT64, &wrong);
                    dbus_message_iter_close_container(&args, &variant);
                    DBusMessage* reply = dbus_connection_send_with_reply_and_block(bus, set, 10000, nullptr);
                    dbus_message_unref(set);
                    if (reply) dbus_message_unref(reply);
                }
                EXPECT_TRUE(call(path, props, "Get", {{'s', 0, interface}, {'s', 0, "NoSuchProperty"}}).answered);
            }
            for (const auto& values : std::vector<std::vector<Value>>{
                     {}, {{'s', 0, "x"}}, {{'i', 1}, {'i', 2}}, {{'s', 0, "a"}, {'s', 0, "b"}, {'s', 0, "c"}}})
                for (const char* member : {"Get", "GetAll", "Set"})
                    EXPECT_TRUE(call(path, props, member, values).answered) << member << " with " << values.size();
            EXPECT_TRUE(call(path, "", "GetRole", {}).answered) << "a call that names no interface";
            EXPECT_TRUE(call(path, "org.a11y.atspi.NoSuchInterface", "GetRole", {}).answered);
            ASSERT_TRUE(x.programRunning());
        }
    }

    // busctl's introspection asks for the description and then every
    // interface's properties at once.
    void introspectWithBusctl(const std::vector<std::string>& paths) {
        FILE* pipe = popen("dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus "
                           "org.a11y.Bus.GetAddress 2>/dev/null",
                           "r");
        std::string address;
        char buffer[512];
        while (pipe && fgets(buffer, sizeof buffer, pipe)) address += buffer;
        if (pipe) pclose(pipe);
        address.erase(0, address.find_first_not_of(" \t\n"));
        address.erase(address.find_last_not_of(" \t\n") + 1);
        ASSERT_FALSE(address.empty()) << "no accessibility bus";
        for (const std::string& path : paths) {
            const std::string command =
                "busctl --address='" + address + "' introspect " + busName + " " + path + " >/dev/null 2>&1";
            const int status = std::system(command.c_str());
            EXPECT_NE(status, -1);
            ASSERT_TRUE(x.programRunning()) << "busctl introspect " << path;
        }
    }

    void TearDown() override {
        // A report that let the program go on, or one written as it ended.
        EXPECT_FALSE(holdsSanitizerReport(errors)) << "the program's standard error, in " << errors;
        if (!HasFailure()) std::remove(errors.c_str());
    }

    const std::string errors = ::testing::TempDir() + "velorina-bus-calls-" + std::to_string(getpid()) + ".txt";
    AtspiClient client;
    XSession x;
    std::optional<Accessible> program;
    DBusConnection* bus = nullptr;
    std::string busName;
};

TEST_F(BusCalls, NoCallHoweverMalformedEndsTheProgram) {
    auto year = client.window(*program, "Velorina: l'anno e le sue notti");
    ASSERT_TRUE(year);
    const std::vector<std::string> yearPaths = pathsOfEachRole(*year);
    introspectWithBusctl(yearPaths);
    callEverythingWrongly(yearPaths);

    auto button = year->find(ATSPI_ROLE_PUSH_BUTTON, "Orologio 24 ore");
    ASSERT_TRUE(button);
    ASSERT_TRUE(button->doAction("Press"));
    ASSERT_TRUE(x.waitForWindow("Orologio 24 ore", kWindowDeadline));
    auto clock = client.window(*program, "Orologio 24 ore");
    ASSERT_TRUE(clock);
    const std::vector<std::string> clockPaths = pathsOfEachRole(*clock);
    introspectWithBusctl(clockPaths);
    callEverythingWrongly(clockPaths);

    // Still answering as a screen reader asks.
    EXPECT_EQ(clock->name(), "Orologio 24 ore");
    ASSERT_TRUE(x.programRunning());
}

}  // namespace
