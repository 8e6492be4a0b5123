// A desktop that does not answer: a session bus or an accessibility bus whose
// daemon has stopped, a session manager that takes the connection and says
// nothing, a bus socket that belongs to someone else, a runtime folder given
// as a relative path. The program opens its window all the same, starts no
// bus of its own and writes nothing.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "session_bus.h"
#include "x_session.h"

using namespace e2e;
namespace fs = std::filesystem;

namespace {

// Well beyond what a start takes on a busy machine, well short of a hang.
constexpr auto kWindowDeadline = 20s;

// A Unix socket that listens and never accepts: a connection to it succeeds
// and then nothing ever comes back.
class SilentSocket {
public:
    explicit SilentSocket(const fs::path& path) : path_(path) {
        fd_ = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (path.string().size() >= sizeof address.sun_path) throw std::runtime_error("socket path too long");
        path.string().copy(address.sun_path, sizeof address.sun_path - 1);
        if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd_, 16) != 0)
            throw std::runtime_error("cannot listen at " + path.string());
    }
    ~SilentSocket() {
        close(fd_);
        fs::remove(path_);
    }
    SilentSocket(const SilentSocket&) = delete;
    SilentSocket& operator=(const SilentSocket&) = delete;

private:
    fs::path path_;
    int fd_ = -1;
};

// The window comes, and closing it ends the program as usual.
void expectTheWindowAndAnOrdinaryEnd(XSession& x, const std::vector<std::string>& environment) {
    x.startProgram({}, environment);
    auto year = x.waitForWindow("Form1", kWindowDeadline);
    ASSERT_TRUE(year) << "no window";
    x.closeWindow(*year);
    EXPECT_EQ(x.waitForExit(kWindowDeadline), 0);
}

// Named in the environment, or at $XDG_RUNTIME_DIR/bus where libdbus looks
// when none is named.
TEST(SilentDesktop, ASessionBusThatHasStoppedIsNoBus) {
    for (const bool named : {true, false}) {
        SCOPED_TRACE(named ? "bus named in DBUS_SESSION_BUS_ADDRESS" : "bus at $XDG_RUNTIME_DIR/bus");
        FreshHome home;
        XSession x;
        std::vector<std::string> environment = home.environment();
        const SessionBusOfItsOwn session(environment, named ? "" : "unix:path=" + (home.path() / "runtime" / "bus").string());
        environment.push_back(named ? "DBUS_SESSION_BUS_ADDRESS=" + session.address() : "DBUS_SESSION_BUS_ADDRESS");
        const Stopped silent(session.pid());
        expectTheWindowAndAnOrdinaryEnd(x, environment);
    }
}

// The session bus answers and a screen reader is on; the accessibility bus
// it names has stopped.
TEST(SilentDesktop, AnAccessibilityBusThatHasStoppedIsNoBus) {
    FreshHome home;
    XSession x;
    std::vector<std::string> environment = home.environment();
    environment.push_back("DISPLAY=" + x.displayName());
    const SessionBusOfItsOwn session(environment, "");
    environment.push_back("DBUS_SESSION_BUS_ADDRESS=" + session.address());
    ASSERT_TRUE(busCall(session.address(), "org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties.Set",
                        "string:org.a11y.Status string:ScreenReaderEnabled variant:boolean:true"));
    const auto found = busCall(session.address(), "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress");
    ASSERT_TRUE(found && found->size() == 1);
    const int daemon = busDaemonListeningAt(found->front());
    ASSERT_GT(daemon, 0) << "no daemon listens at " << found->front();
    const Stopped silent(daemon);
    expectTheWindowAndAnOrdinaryEnd(x, environment);
}

// The program keeps no session, so it has nothing to ask a session manager.
TEST(SilentDesktop, ASessionManagerThatNeverAnswersIsNotAsked) {
    FreshHome home;
    XSession x;
    const fs::path path = home.path() / "runtime" / "ice";
    const SilentSocket manager(path);
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    std::vector<std::string> environment = home.environment();
    environment.push_back("SESSION_MANAGER=unix/" + std::string(host) + ":" + path.string());
    expectTheWindowAndAnOrdinaryEnd(x, environment);
}

// libdbus will not use a bus socket that another user owns, and then
// launches a bus of its own unless told there is none.
TEST(SilentDesktop, ABusSocketOfAnotherUserIsNoBus) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root, to give the socket to another user";
    ASSERT_EQ(std::system("command -v dbus-launch >/dev/null"), 0) << "dbus-launch is missing (Debian's dbus-x11)";
    FreshHome home;
    const fs::path bus = home.path() / "runtime" / "bus";
    const SilentSocket someoneElses(bus);
    const uid_t nobody = 65534;
    ASSERT_EQ(chown(bus.c_str(), nobody, nobody), 0);
    std::vector<std::string> environment = home.environment();
    environment.push_back("DBUS_SESSION_BUS_ADDRESS");
    XSession x;
    for (int run = 1; run <= 4; ++run) {
        SCOPED_TRACE("start " + std::to_string(run));
        expectTheWindowAndAnOrdinaryEnd(x, environment);
        if (testing::Test::HasFatalFailure()) return;
    }
    // A launched bus lives as long as the display, which is still there.
    const std::vector<std::string> launched = busProcessesWithHome(home.path());
    EXPECT_EQ(launched, std::vector<std::string>{});
    for (const std::string& process : launched) kill(std::stoi(process.substr(process.find(' ') + 1)), SIGTERM);
    std::vector<std::string> written = home.files();
    std::erase(written, bus.string());
    EXPECT_TRUE(written.empty()) << "wrote " << written.front();
}

// A runtime folder must be an absolute path; a relative one is no folder at
// all, and nothing is made where the program happens to be started.
TEST(SilentDesktop, ARelativeRuntimeFolderIsIgnored) {
    FreshHome home;
    const std::string relative = "velorina-relative-runtime-" + std::to_string(getpid());
    fs::remove_all(relative);
    std::vector<std::string> environment = home.environment();
    environment.push_back("XDG_RUNTIME_DIR=" + relative);
    XSession x;
    expectTheWindowAndAnOrdinaryEnd(x, environment);
    EXPECT_FALSE(fs::exists(relative)) << "made " << (fs::current_path() / relative).string();
    fs::remove_all(relative);
}

}  // namespace
