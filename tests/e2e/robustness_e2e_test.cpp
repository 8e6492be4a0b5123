#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "session_bus.h"
#include "x_session.h"

using namespace e2e;
namespace fs = std::filesystem;

namespace {

struct Outcome {
    int status;
    std::string output;
};

Outcome runWithoutX(const std::string& env) {
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + env + " '" VELORINA_BINARY "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[256];
    while (pipe && fgets(buffer, sizeof buffer, pipe)) output += buffer;
    const int status = pipe ? pclose(pipe) : -1;
    return Outcome{WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), output};
}

TEST(NoDisplay, SaysSoInOneLineAndExitsNonZero) {
    for (const char* env : {"", "DISPLAY=:9999"}) {
        SCOPED_TRACE(env);
        const Outcome run = runWithoutX(env);
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
        EXPECT_EQ(run.output.rfind("velorina: ", 0), 0u) << run.output;
    }
}

std::set<std::string> inodes(const std::string& table) {
    std::set<std::string> result;
    std::ifstream in(table);
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string f;
        for (int i = 0; i < 10 && fields >> f; ++i) {}
        if (!f.empty()) result.insert(f);  // the tenth column is the inode
    }
    return result;
}

// What the running program has open: no internet socket of any kind, and no
// file on disk that it could write to.
void expectOnlyTheDisplayAndNoWrittenFile(int pid) {
    std::set<std::string> network;
    for (const char* t : {"tcp", "tcp6", "udp", "udp6", "raw", "raw6"}) {
        auto s = inodes("/proc/" + std::to_string(pid) + "/net/" + t);
        network.insert(s.begin(), s.end());
    }
    int sockets = 0;
    for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd")) {
        std::error_code ec;
        const std::string target = fs::read_symlink(fd.path(), ec).string();
        // The standard streams are whatever the program was started with.
        if (ec || std::stoi(fd.path().filename().string()) <= 2) continue;
        if (target.rfind("socket:[", 0) == 0) {
            ++sockets;
            const std::string inode = target.substr(8, target.size() - 9);
            EXPECT_FALSE(network.contains(inode)) << "an internet socket is open: " << target;
            continue;
        }
        if (target.empty() || target[0] != '/' || target.rfind("/dev/", 0) == 0 || target.rfind("/memfd:", 0) == 0 ||
            target.find("(deleted)") != std::string::npos)
            continue;
        std::ifstream info("/proc/" + std::to_string(pid) + "/fdinfo/" + fd.path().filename().string());
        std::string key, flags;
        while (info >> key >> flags)
            if (key == "flags:") break;
        const long mode = std::strtol(flags.c_str(), nullptr, 8) & O_ACCMODE;
        EXPECT_EQ(mode, O_RDONLY) << target << " is open for writing";
    }
    EXPECT_GE(sockets, 1) << "the display connection";
}

// The year screen, the clock screen by a click on its button, and back.
void showBothScreens(XSession& x, Window year) {
    const Rect yearArea = x.clientRect(year);
    x.movePointer(yearArea.x + 396, yearArea.y + 494);
    x.click();
    auto clock = x.waitForWindow("Orologio 24 ore");
    ASSERT_TRUE(clock);
    const Rect clockArea = x.clientRect(*clock);
    x.movePointer(clockArea.x + 676, clockArea.y + 512);
    x.click();
    ASSERT_TRUE(x.waitForWindow("Form1"));
}

TEST(SecuritySurface, OnlyTheDisplayConnectionAndNoFileOfItsOwn) {
    FreshHome home;
    XSession x;
    x.startProgram({}, home.environment());
    auto year = x.waitForWindow("Form1");
    ASSERT_TRUE(year);
    expectOnlyTheDisplayAndNoWrittenFile(x.programPid());

    // Through the clock screen and back, then closed.
    const Rect area = x.clientRect(*year);
    x.movePointer(area.x + 396, area.y + 494);
    x.click();
    auto clock = x.waitForWindow("Orologio 24 ore");
    ASSERT_TRUE(clock);
    expectOnlyTheDisplayAndNoWrittenFile(x.programPid());
    x.closeWindow(*clock);
    EXPECT_EQ(x.waitForExit(), 0);

    const std::vector<std::string> written = home.files();
    EXPECT_TRUE(written.empty()) << "wrote " << written.front();
}

TEST(SessionBus, WithoutOneTheProgramStartsNoneAndWritesNothing) {
    // libdbus starts a bus through dbus-launch when it can find one; without
    // it this test could not fail.
    ASSERT_EQ(std::system("command -v dbus-launch >/dev/null"), 0) << "dbus-launch is missing (Debian's dbus-x11)";
    FreshHome home;
    std::vector<std::string> environment = home.environment();
    environment.push_back("DBUS_SESSION_BUS_ADDRESS");
    XSession x;
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE("start " + std::to_string(run));
        x.startProgram({}, environment);
        auto year = x.waitForWindow("Form1");
        ASSERT_TRUE(year);
        showBothScreens(x, *year);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        x.closeWindow(*x.waitForWindow("Form1"));
        EXPECT_EQ(x.waitForExit(), 0);
    }
    // A launched bus lives as long as the display, which is still there.
    EXPECT_EQ(busProcessesWithHome(home.path()), std::vector<std::string>{});
    const std::vector<std::string> written = home.files();
    EXPECT_TRUE(written.empty()) << "wrote " << written.front();
}

void expectScreenReadersFindTheProgram(XSession& x, const std::string& bus,
                                       const std::vector<std::string>& environment) {
    // What a screen reader does as it starts: it says so on the session bus,
    // which starts the accessibility bus and its registry.
    ASSERT_TRUE(busCall(bus, "org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties.Set",
                        "string:org.a11y.Status string:ScreenReaderEnabled variant:boolean:true"));
    const auto found = busCall(bus, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress");
    ASSERT_TRUE(found && found->size() == 1);
    const std::string a11y = found->front();

    x.startProgram({}, environment);
    auto year = x.waitForWindow("Form1");
    ASSERT_TRUE(year);
    const auto nameOf = [&](const std::string& owner, const std::string& object) {
        const auto answer = busCall(a11y, owner, object, "org.freedesktop.DBus.Properties.Get",
                                    "string:org.a11y.atspi.Accessible string:Name");
        // "variant" and then the name's words.
        std::string name;
        for (std::size_t i = 1; answer && i < answer->size(); ++i) name += (i > 1 ? " " : "") + (*answer)[i];
        return name;
    };
    const auto childrenOf = [&](const std::string& owner, const std::string& object) {
        // Each child is a struct of its bus name and its object path.
        std::vector<std::pair<std::string, std::string>> result;
        const auto answer = busCall(a11y, owner, object, "org.a11y.atspi.Accessible.GetChildren");
        for (std::size_t i = 0; answer && i + 1 < answer->size(); ++i)
            if ((*answer)[i].front() == ':' && (*answer)[i + 1].front() == '/')
                result.emplace_back((*answer)[i], (*answer)[i + 1]);
        return result;
    };
    // The registry lists each application; the program's is named as the
    // program, and its window is in it.
    std::vector<std::string> seen;
    EXPECT_TRUE(x.waitFor([&] {
        seen.clear();
        for (const auto& [owner, app] : childrenOf("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")) {
            seen.push_back(nameOf(owner, app));
            if (seen.back() != "Velorina") continue;
            for (const auto& [windowOwner, window] : childrenOf(owner, app)) seen.push_back(nameOf(windowOwner, window));
        }
        return std::find(seen.begin(), seen.end(), "Velorina: l'anno e le sue notti") != seen.end();
    }, 10s)) << "names found: " << ::testing::PrintToString(seen);
    x.closeWindow(*year);
    EXPECT_EQ(x.waitForExit(), 0);
}

// A desktop session names its bus in the environment; one of systemd's has
// it at $XDG_RUNTIME_DIR/bus, where libdbus looks when none is named.
TEST(SessionBus, WithOneScreenReadersFindTheProgram) {
    for (const bool named : {true, false}) {
        SCOPED_TRACE(named ? "bus named in DBUS_SESSION_BUS_ADDRESS" : "bus at $XDG_RUNTIME_DIR/bus");
        FreshHome home;
        XSession x;
        std::vector<std::string> environment = home.environment();
        environment.push_back("DISPLAY=" + x.displayName());
        const SessionBusOfItsOwn session(environment,
                                         named ? "" : "unix:path=" + (home.path() / "runtime" / "bus").string());
        environment.push_back(named ? "DBUS_SESSION_BUS_ADDRESS=" + session.address() : "DBUS_SESSION_BUS_ADDRESS");
        expectScreenReadersFindTheProgram(x, session.address(), environment);
    }
}

}  // namespace

namespace {

std::string contentsOf(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// At a scale where the window system cannot give the screens' windows their
// size, the program says so in a box and on its standard error, and once the
// box is answered it ends with a failure: never a process left running with
// no window, busy drawing into an image no window can show.
TEST(ScaleTooLarge, SaysSoAndEndsWithAFailure) {
    const std::string errors = fs::temp_directory_path() / ("velorina-scale-" + std::to_string(getpid()) + ".txt");
    XSession x;
    x.sendProgramErrorsTo(errors);
    x.startProgram({}, {"QT_SCALE_FACTOR=100"});
    std::optional<Window> box;
    ASSERT_TRUE(x.waitFor([&] { return (box = x.openDialog()).has_value() || !x.programRunning(); }, 10s));
    ASSERT_TRUE(box) << "no box, and the program ended";
    for (Window w : x.clientWindows())
        if (w != *box) {
            EXPECT_FALSE(x.viewable(w)) << x.title(w) << " is showing behind the box";
        }
    x.activate(*box);
    x.key("Return");
    EXPECT_EQ(x.waitForExit(), 1);
    const std::string said = contentsOf(errors);
    fs::remove(errors);
    EXPECT_NE(said.find("impossibile mostrare la finestra \"Form1\""), std::string::npos) << said;
}
