/*
 * Runs a private virtual X server, a window manager and one program at a time as child processes,
 * then acts as a user would: fake pointer and key events go in, window properties and pixels come
 * back. Constructing a session brings up Xvfb, the connection and openbox in that order, and
 * destruction takes them down with the program first. What the program does arrives
 * asynchronously, so callers send an event and then poll through waitFor, on which the other
 * window, title and pixel waits rest. spawn and stop stand apart from the session and serve the
 * Wine prefix too.
 */
#include "x_session.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace e2e {

using Clock = std::chrono::steady_clock;

// Starts argv as a child and returns its pid at once, without knowing whether the program could be
// run: a failed exec shows only later, as exit status 127. argv needs at least the program's name.
// Of the descriptors from 3 to 255 the child keeps only keepFd; with -1 it keeps none of them.
int spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, int keepFd,
          const std::string& errorFile) {
    const int pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        // A process group of its own, with the child's pid as its number, lets stop reach the
        // child's own children through kill(-pid).
        setpgid(0, 0);
        // Whatever happens to the test, nothing it started outlives it.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // An entry with "=" sets a variable and one without removes it. They apply in order, so a
        // later entry overrides an earlier one. putenv keeps the pointer it is given, hence the
        // strdup.
        for (const std::string& e : env) {
            if (e.find('=') == std::string::npos)
                unsetenv(e.c_str());
            else
                putenv(strdup(e.c_str()));
        }
        const int devnull = open("/dev/null", O_RDWR);
        dup2(devnull, 0);
        // Asked after the entries above are applied, so env can switch the output on for one child
        // as well as the caller's own environment can.
        if (!std::getenv("E2E_VERBOSE")) dup2(devnull, 1);
        // Without an error file, stderr stays the test's own. Appending lets several programs of
        // one session write to the same file one after another.
        if (!errorFile.empty()) {
            const int errors = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            if (errors >= 0) dup2(errors, 2);
        }
        // Comes after the dup2 calls, which have already put their copies on 0 to 2. A descriptor
        // left open here would, for instance, keep a pipe of the test from ever reaching its end.
        for (int fd = 3; fd < 256; ++fd)
            if (fd != keepFd) close(fd);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        std::fprintf(stderr, "cannot start %s\n", args[0]);
        // _exit rather than exit: this is still a copy of the test process, whose exit handlers
        // and buffered output must not run a second time.
        _exit(127);
    }
    return pid;
}

// Asks with SIGTERM, waits up to three seconds, then kills. The child is reaped here and pid
// becomes -1, so a second call, or one for something never started, does nothing.
void stop(int& pid) {
    if (pid <= 0) return;
    kill(-pid, SIGTERM);
    // The pid is signalled besides its group because the child makes the group itself and may not
    // have got that far yet.
    kill(pid, SIGTERM);
    const auto until = Clock::now() + 3s;
    while (Clock::now() < until) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            pid = -1;
            return;
        }
        std::this_thread::sleep_for(10ms);
    }
    // The wait after SIGKILL has no deadline: the signal cannot be caught or ignored, and waiting
    // reaps the child.
    kill(-pid, SIGKILL);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

// Resident memory from the VmRSS line of /proc, in KiB. The result is -1 if the process is gone or
// its status has no such line.
long residentKiB(int pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    long value = -1;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> value;
            break;
        }
        // Skips the rest of the line, so that the next word read is again a key and not a value.
        status.ignore(1 << 12, '\n');
    }
    return value;
}

namespace {

// "@2026-12-22 10:00:00 x40": a clock that runs faster (or slower) than real time.
bool hasSpeed(const std::string& faketime) { return faketime.find(" x") != std::string::npos; }

// Windows come and go under the tests' feet (a switch destroys one); asking
// about one that has just gone is no failure, so X errors are not fatal here.
int ignoreXErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

Screenshot::Screenshot(int width, int height, std::vector<unsigned> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)) {}

// Copies row by row, the order in which the constructor takes its pixels. The result counts from
// its own corner: pixel (r.x, r.y) becomes (0, 0).
Screenshot Screenshot::crop(const Rect& r) const {
    std::vector<unsigned> part;
    part.reserve(static_cast<std::size_t>(r.width) * r.height);
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x) part.push_back(pixel(x, y));
    return Screenshot(r.width, r.height, std::move(part));
}

// Writes a plain PPM beside the target and has ImageMagick's convert turn it into the PNG; the PPM
// is removed only if that succeeds. The path goes into a shell command between single quotes, so
// it must contain none itself.
void Screenshot::savePng(const std::string& path) const {
    const std::string ppm = path + ".ppm";
    FILE* f = std::fopen(ppm.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write " + ppm);
    std::fprintf(f, "P6\n%d %d\n255\n", width_, height_);
    // A pixel is 0xRRGGBB and the casts keep the low byte of each shift: 0xFF8000 is written as
    // 255, 128, 0.
    for (unsigned p : pixels_) {
        const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                      static_cast<unsigned char>(p)};
        std::fwrite(rgb, 1, 3, f);
    }
    std::fclose(f);
    const std::string command = "convert '" + ppm + "' '" + path + "' && rm -f '" + ppm + "'";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("convert failed for " + path);
}

// Returns only when the server answers, XTest is there and the window manager is managing windows;
// each of these that fails throws.
XSession::XSession(int width, int height) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // With -displayfd the server picks a free display number itself and writes it to the pipe, so
    // sessions running side by side do not compete for one. -noreset keeps it from resetting when
    // its last client leaves, as between two programs.
    xvfb_ = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten", "tcp",
                   "-noreset"},
                  {}, fds[1]);
    // The test's copy of the write end must go before the read: otherwise a server that dies
    // without writing would leave the loop below waiting for ever instead of seeing the end of the
    // pipe.
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) throw std::runtime_error("Xvfb did not start");
    number_ = std::stoi(number);

    const auto until = Clock::now() + 10s;
    // Knowing the number does not have to mean that the first connection succeeds, so it is tried
    // every 20 ms for ten seconds.
    while (!(display_ = XOpenDisplay(displayName().c_str())) && Clock::now() < until)
        std::this_thread::sleep_for(20ms);
    if (!display_) throw std::runtime_error("cannot open " + displayName());
    // Xlib has one error handler for the whole process, not one for each connection.
    XSetErrorHandler(ignoreXErrors);
    int event, error, major, minor;
    if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) throw std::runtime_error("no XTest");

    // openbox runs its start-up command once it manages windows; until then a
    // new window could be mapped behind its back and never get a frame.
    char readyPattern[] = "/tmp/velorina-wm-ready-XXXXXX";
    // mkstemp serves only to find an unused name. The file is removed again at once, because its
    // reappearance, by openbox's touch, is the signal.
    const int readyFd = mkstemp(readyPattern);
    if (readyFd >= 0) close(readyFd);
    const std::string ready = readyPattern;
    unlink(ready.c_str());
    wm_ = spawn({"openbox", "--sm-disable", "--startup", "touch " + ready}, {"DISPLAY=" + displayName()});
    const bool managed = waitFor([&] { return access(ready.c_str(), F_OK) == 0; }, 20s);
    unlink(ready.c_str());
    if (!managed) throw std::runtime_error("openbox did not start");
    // The pointer starts in the middle of the screen, where a new window's
    // background would take it for a move; the corner is the title bar.
    movePointer(0, 0);
}

// The program goes first, while its server and window manager still run, so that it ends by the
// signal and not by a lost connection. The test's own connection closes before Xvfb stops, since
// Xlib ends the process when a server vanishes under it.
XSession::~XSession() {
    stop(program_);
    if (display_) XCloseDisplay(display_);
    stop(wm_);
    stop(xvfb_);
}

// Starts the Linux build in this session. With an empty faketime it runs on the real clock and the
// preload is left out altogether.
void XSession::startProgram(const std::string& faketime, const std::vector<std::string>& env,
                            const std::vector<std::string>& args) {
    std::vector<std::string> vars = {"DISPLAY=" + displayName(), "QT_QPA_PLATFORM=xcb", "LANG=it_IT.UTF-8",
                                     "LC_ALL=it_IT.UTF-8"};
    if (!faketime.empty()) {
        vars.push_back("LD_PRELOAD=" VELORINA_FAKETIME_LIB);
        vars.push_back("FAKETIME=" + faketime);
        // A clock at its own speed keeps the timers on the real monotonic
        // clock; a faster one needs them as fast as itself, or a tick that is
        // due every simulated second would come once a real second.
        if (!hasSpeed(faketime)) vars.push_back("FAKETIME_DONT_FAKE_MONOTONIC=1");
        vars.push_back("FAKETIME_NO_CACHE=1");
        // Each run gets a clock of its own: shared state would outlive a
        // program that was stopped while holding it.
        vars.push_back("FAKETIME_DISABLE_SHM=1");
        // Files keep their real times: with faked ones fontconfig takes the
        // system's font caches for stale and writes them again, stamped with
        // the faked clock, and every later font client on the machine then
        // rescans every font.
        vars.push_back("NO_FAKE_STAT=1");
    }
    // Last, so that a caller's entry wins over the defaults above, for example another LANG.
    vars.insert(vars.end(), env.begin(), env.end());
    std::vector<std::string> argv = {VELORINA_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    program_ = spawn(argv, vars, -1, errorFile_);
}

// As startProgram, for any command line; only DISPLAY is set here, and env can override it. The
// program counts as the session's, so programRunning, waitForExit and the destructor apply to it.
void XSession::startCommand(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    std::vector<std::string> vars = {"DISPLAY=" + displayName()};
    vars.insert(vars.end(), env.begin(), env.end());
    program_ = spawn(argv, vars, -1, errorFile_);
}

// Looks without waiting. Finding the program ended also reaps it, so its status goes to stderr
// here: a later waitForExit has nothing left to report and returns nothing.
bool XSession::programRunning() {
    if (program_ <= 0) return false;
    int status;
    if (waitpid(program_, &status, WNOHANG) == 0) return true;
    std::fprintf(stderr, "the program ended: %s %d\n", WIFEXITED(status) ? "exit status" : "signal",
                 WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status));
    program_ = -1;
    return false;
}

// The exit status, or 128 plus the signal's number as shells report it: a program killed by
// SIGKILL (9) gives 137. Nothing comes back if no program is running or the deadline passes; in
// the latter case it is still the session's and can be waited for again.
std::optional<int> XSession::waitForExit(std::chrono::milliseconds deadline) {
    if (program_ <= 0) return std::nullopt;
    const auto until = Clock::now() + deadline;
    do {
        int status;
        if (waitpid(program_, &status, WNOHANG) == program_) {
            program_ = -1;
            if (WIFEXITED(status)) return WEXITSTATUS(status);
            return 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(10ms);
    } while (Clock::now() < until);
    return std::nullopt;
}

// A deadline of zero looks once and does not wait: the monkey asks so before
// each of its events.
bool XSession::waitFor(const std::function<bool()>& condition, std::chrono::milliseconds deadline) {
    // The deadline is looked at only between two calls of the condition, so a slow condition can
    // overrun it, and one that comes true late still counts.
    const auto until = Clock::now() + deadline;
    while (!condition()) {
        if (Clock::now() >= until) return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

// The windows the window manager has listed on the root window. A list that cannot be read gives
// an empty result, which pollers take as "not yet".
std::vector<Window> XSession::clientWindows() {
    std::vector<Window> result;
    const Atom list = XInternAtom(display_, "_NET_CLIENT_LIST", False);
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display_, DefaultRootWindow(display_), list, 0, 1024, False, XA_WINDOW, &type, &format,
                           &items, &after, &data) == Success &&
        data) {
        // Xlib hands over 32-bit property items as an array of long, whatever the size of long,
        // and Window is an unsigned long; so the cast fits.
        auto* windows = reinterpret_cast<Window*>(data);
        result.assign(windows, windows + items);
        XFree(data);
    }
    return result;
}

// The UTF-8 title, empty if the window has none or has just gone. The length asked for counts in
// units of four bytes: 1024 allows 4096 bytes.
std::string XSession::title(Window w) {
    const Atom name = XInternAtom(display_, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char* data = nullptr;
    std::string text;
    if (XGetWindowProperty(display_, w, name, 0, 1024, False, utf8, &type, &format, &items, &after, &data) ==
            Success &&
        data) {
        text.assign(reinterpret_cast<char*>(data), items);
        XFree(data);
    }
    return text;
}

// Matches the whole title and wants the window mapped together with its ancestors, so a minimised
// one does not count.
std::optional<Window> XSession::waitForWindow(const std::string& wanted, std::chrono::milliseconds deadline) {
    std::optional<Window> found;
    waitFor([&] {
        for (Window w : clientWindows())
            if (title(w) == wanted) {
                XWindowAttributes a;
                if (XGetWindowAttributes(display_, w, &a) && a.map_state == IsViewable) {
                    found = w;
                    return true;
                }
            }
        return false;
    }, deadline);
    // Only waits of more than a second explain themselves; a short probe may well expect to find
    // nothing.
    if (!found && deadline > 1s) describeWindows("no viewable window titled \"" + wanted + "\"");
    return found;
}

// What the server holds, for a failure message.
void XSession::describeWindows(const std::string& why) {
    std::fprintf(stderr, "%s on %s; managed:", why.c_str(), displayName().c_str());
    for (Window w : clientWindows()) std::fprintf(stderr, " [%s]%s", title(w).c_str(), viewable(w) ? "" : " (hidden)");
    std::fprintf(stderr, "\n");
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) {
        // Goes through the root's direct children, which include window managers' frames and
        // windows no manager has taken over, so a window missing from the managed list can still
        // show up here.
        for (unsigned i = 0; i < count; ++i) {
            char* name = nullptr;
            XWindowAttributes a{};
            XGetWindowAttributes(display_, children[i], &a);
            if (XFetchName(display_, children[i], &name) && name) {
                std::fprintf(stderr, "  top-level %lx \"%s\" %dx%d map state %d\n", children[i], name, a.width, a.height,
                             a.map_state);
                XFree(name);
            }
        }
        if (children) XFree(children);
    }
}

bool XSession::waitForTitle(Window w, const std::string& wanted, std::chrono::milliseconds deadline) {
    return waitFor([&] { return title(w) == wanted; }, deadline);
}

// The size comes from the window, the place from translating its corner to the root: the window
// manager puts it in a frame, and its own x and y are relative to that. The result fits capture
// and movePointer directly.
Rect XSession::clientRect(Window w) {
    XWindowAttributes a{};
    XGetWindowAttributes(display_, w, &a);
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(display_, w, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    return Rect{x, y, a.width, a.height};
}

// Both directions must be set; a window maximised only in height does not count.
bool XSession::isMaximised(Window w) {
    const Atom state = XInternAtom(display_, "_NET_WM_STATE", False);
    const Atom horz = XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
    const Atom vert = XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_VERT", False);
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char* data = nullptr;
    bool h = false, v = false;
    if (XGetWindowProperty(display_, w, state, 0, 64, False, XA_ATOM, &type, &format, &items, &after, &data) ==
            Success &&
        data) {
        auto* atoms = reinterpret_cast<Atom*>(data);
        for (unsigned long i = 0; i < items; ++i) h |= atoms[i] == horz, v |= atoms[i] == vert;
        XFree(data);
    }
    return h && v;
}

// The screen less what panels reserve, from the first four numbers of the property, those of the
// first desktop. Without the property it is the whole screen.
Rect XSession::workArea() {
    const Atom area = XInternAtom(display_, "_NET_WORKAREA", False);
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char* data = nullptr;
    Rect r{0, 0, DisplayWidth(display_, 0), DisplayHeight(display_, 0)};
    if (XGetWindowProperty(display_, DefaultRootWindow(display_), area, 0, 4, False, XA_CARDINAL, &type, &format,
                           &items, &after, &data) == Success &&
        data && items >= 4) {
        auto* v = reinterpret_cast<long*>(data);
        r = Rect{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]), static_cast<int>(v[3])};
    }
    if (data) XFree(data);
    return r;
}

// Returns once the server has carried out every request sent so far. The program may not have
// handled the resulting events yet, which is why callers wait for a visible effect.
void XSession::sync() { XSync(display_, False); }

void XSession::movePointer(int x, int y) {
    XTestFakeMotionEvent(display_, -1, x, y, 0);
    sync();
}

// The modifier goes down before the button and up after it, so both button events carry it. A
// keysym of 0 means no modifier.
void XSession::press(unsigned button, unsigned modifierKeysym) {
    const KeyCode modifier = modifierKeysym ? XKeysymToKeycode(display_, modifierKeysym) : 0;
    if (modifier) XTestFakeKeyEvent(display_, modifier, True, 0);
    XTestFakeButtonEvent(display_, button, True, 0);
    XTestFakeButtonEvent(display_, button, False, 0);
    if (modifier) XTestFakeKeyEvent(display_, modifier, False, 0);
    sync();
}

void XSession::click(unsigned button) { press(button); }

void XSession::clickHeld(std::chrono::milliseconds hold, unsigned button) {
    XTestFakeButtonEvent(display_, button, True, 0);
    // The delay is the server's: it holds the release back for that many milliseconds, and the
    // sync below returns only afterwards, so the call lasts as long as the press.
    XTestFakeButtonEvent(display_, button, False, static_cast<unsigned long>(hold.count()));
    sync();
}

void XSession::buttonDown(unsigned button) {
    XTestFakeButtonEvent(display_, button, True, 0);
    sync();
}

void XSession::buttonUp(unsigned button) {
    XTestFakeButtonEvent(display_, button, False, 0);
    sync();
}

bool XSession::isDialog(Window w) {
    const Atom typeAtom = XInternAtom(display_, "_NET_WM_WINDOW_TYPE", False);
    const Atom dialog = XInternAtom(display_, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char* data = nullptr;
    bool result = false;
    if (XGetWindowProperty(display_, w, typeAtom, 0, 8, False, XA_ATOM, &type, &format, &items, &after, &data) ==
            Success &&
        data) {
        auto* atoms = reinterpret_cast<Atom*>(data);
        for (unsigned long i = 0; i < items; ++i) result |= atoms[i] == dialog;
        XFree(data);
    }
    return result;
}

// The first in the window manager's list, if several are open; it looks once and does not wait.
std::optional<Window> XSession::openDialog() {
    for (Window w : clientWindows())
        if (isDialog(w) && viewable(w)) return w;
    return std::nullopt;
}

void XSession::drag(int fromX, int fromY, int toX, int toY) {
    XTestFakeMotionEvent(display_, -1, fromX, fromY, 0);
    XTestFakeButtonEvent(display_, 1, True, 0);
    // Moves in four steps, so the program sees a drag and not one jump. Multiplying before
    // dividing keeps the integer steps: from 100 to 110 they are 102, 105, 107 and 110, ending
    // exactly on the target.
    for (int step = 1; step <= 4; ++step)
        XTestFakeMotionEvent(display_, -1, fromX + (toX - fromX) * step / 4, fromY + (toY - fromY) * step / 4, 0);
    XTestFakeButtonEvent(display_, 1, False, 0);
    sync();
}

bool XSession::viewable(Window w) {
    XWindowAttributes a{};
    return XGetWindowAttributes(display_, w, &a) && a.map_state == IsViewable;
}

// Presses the key that carries the keysym, with no Shift added: "A" alone arrives as "a". The
// overload below holds a modifier round it.
void XSession::key(const char* keysymName) {
    const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(keysymName));
    XTestFakeKeyEvent(display_, code, True, 0);
    XTestFakeKeyEvent(display_, code, False, 0);
    sync();
}

void XSession::key(const char* keysymName, unsigned modifierKeysym) {
    const KeyCode modifier = XKeysymToKeycode(display_, modifierKeysym);
    XTestFakeKeyEvent(display_, modifier, True, 0);
    key(keysymName);
    XTestFakeKeyEvent(display_, modifier, False, 0);
    sync();
}

// A request to the window manager as the EWMH wants it: sent to the root window with the
// substructure masks, while the event names the window concerned. The unset data items are zero.
void XSession::sendWmMessage(Window w, const char* type, long a0, long a1, long a2) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(display_, type, False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = a0;
    e.xclient.data.l[1] = a1;
    e.xclient.data.l[2] = a2;
    XSendEvent(display_, DefaultRootWindow(display_), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    sync();
}

// A request, not a kill: the program gets its usual close event and ends by itself, so waitForExit
// can check its status. The 2 says that the request comes from a user's tool such as a pager.
void XSession::closeWindow(Window w) { sendWmMessage(w, "_NET_CLOSE_WINDOW", CurrentTime, 2); }

void XSession::minimise(Window w) {
    XIconifyWindow(display_, w, DefaultScreen(display_));
    sync();
}

// Undoes the maximising only. Both directions go in one message, so the window is not left
// maximised in one of them in between.
void XSession::restore(Window w) {
    const long remove = 0;
    sendWmMessage(w, "_NET_WM_STATE", remove, static_cast<long>(XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_HORZ", False)),
                  static_cast<long>(XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_VERT", False)));
}

void XSession::activate(Window w) { sendWmMessage(w, "_NET_ACTIVE_WINDOW", 2, CurrentTime); }

// One 32-bit number from a window's property; nothing if it is missing, empty or of another type.
std::optional<long> XSession::cardinal(Window w, const char* property) {
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char* data = nullptr;
    std::optional<long> value;
    if (XGetWindowProperty(display_, w, XInternAtom(display_, property, False), 0, 1, False, XA_CARDINAL, &type,
                           &format, &items, &after, &data) == Success &&
        data && items == 1)
        value = *reinterpret_cast<long*>(data);
    if (data) XFree(data);
    return value;
}

// Brings a window back from being minimised, shaded or on another desktop, and maximises it.
// Neither wait's outcome is reported, so a caller that depends on it checks for itself.
void XSession::restoreMaximised(Window w) {
    // A window on another desktop (a turn of the wheel over the desktop goes
    // to the next one, the window's menu sends it to another) is found by
    // going to that desktop.
    constexpr long kAllDesktops = 0xFFFFFFFF;
    const Window root = DefaultRootWindow(display_);
    const std::optional<long> desktop = cardinal(w, "_NET_WM_DESKTOP");
    if (desktop && *desktop != kAllDesktops && desktop != cardinal(root, "_NET_CURRENT_DESKTOP"))
        sendWmMessage(root, "_NET_CURRENT_DESKTOP", *desktop, CurrentTime);
    const long remove = 0;
    sendWmMessage(w, "_NET_WM_STATE", remove, static_cast<long>(XInternAtom(display_, "_NET_WM_STATE_SHADED", False)));
    activate(w);
    // The window has to be on screen before the maximising is asked for and waited for.
    waitFor([&] { return viewable(w); }, 5s);
    const long add = 1;
    sendWmMessage(w, "_NET_WM_STATE", add, static_cast<long>(XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_HORZ", False)),
                  static_cast<long>(XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_VERT", False)));
    waitFor([&] { return isMaximised(w); }, 5s);
}

// Reads from the root window, so the picture shows what is on the screen there, including anything
// lying over the window. The rectangle must be wholly on the screen: otherwise the server refuses
// it, the ignored X error leaves no image and this throws.
Screenshot XSession::capture(const Rect& r) {
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), r.x, r.y, static_cast<unsigned>(r.width),
                              static_cast<unsigned>(r.height), AllPlanes, ZPixmap);
    if (!image) throw std::runtime_error("XGetImage failed");
    std::vector<unsigned> pixels(static_cast<std::size_t>(r.width) * r.height);
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x)
            pixels[static_cast<std::size_t>(y) * r.width + x] = static_cast<unsigned>(XGetPixel(image, x, y) & 0xFFFFFF);
    XDestroyImage(image);
    return Screenshot(r.width, r.height, std::move(pixels));
}

// Fetches a single pixel on each look, which keeps the polling cheap. The place is in screen
// coordinates and the colour must match exactly.
bool XSession::waitForPixel(int x, int y, unsigned rgb, std::chrono::milliseconds deadline) {
    return waitFor([&] { return capture(Rect{x, y, 1, 1}).pixel(0, 0) == rgb; }, deadline);
}

}  // namespace e2e
