#pragma once

// A real X session for end-to-end tests: its own Xvfb on a free display, the
// openbox window manager, and the program, driven through XTest like a person
// at the mouse. Nothing reaches into the program; everything is read back
// from the X server.

#include <X11/Xlib.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

using namespace std::chrono_literals;

struct Point {
    int x = 0, y = 0;
};

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
};

// Starts a program in a process group of its own that cannot outlive the
// test, with these variables added to the environment (a name alone takes
// that variable away) and the file descriptor keepFd left open; its pid.
int spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, int keepFd = -1,
          const std::string& errorFile = {});
// Ends the program and its process group, and reaps it; sets pid to -1.
void stop(int& pid);
// What of the process's memory is resident, in KiB, as the kernel counts it
// (VmRSS); -1 if the process cannot be read.
long residentKiB(int pid);

class Screenshot {
public:
    Screenshot(int width, int height, std::vector<unsigned> pixels);
    unsigned pixel(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }  // 0xRRGGBB
    int width() const { return width_; }
    int height() const { return height_; }
    Screenshot crop(const Rect& r) const;
    bool operator==(const Screenshot&) const = default;
    // Writes a PNG through ImageMagick; for the pictures in the README.
    void savePng(const std::string& path) const;

private:
    int width_, height_;
    std::vector<unsigned> pixels_;
};

class XSession {
public:
    explicit XSession(int width = 1280, int height = 800);
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    // Starts the program (env as for spawn); faketime, if given, sets the clock it sees: "2026-12-22 10:30:15" stands
    // still, "@2026-12-22 10:30:15" runs from there, "@2026-12-22 10:30:15 x40" forty times as fast.
    // args follow the program's name on its command line.
    void startProgram(const std::string& faketime = {}, const std::vector<std::string>& env = {},
                      const std::vector<std::string>& args = {});
    // Starts another command line as the session's program, with DISPLAY added to the environment and env as for
    // spawn; the rest (waitForExit, programRunning) then follows it. The Windows build runs so, under Wine.
    void startCommand(const std::vector<std::string>& argv, const std::vector<std::string>& env = {});
    // From here on the programs started write their standard error into this file, not the test's.
    void sendProgramErrorsTo(const std::string& path) { errorFile_ = path; }
    // Waits for the program to end; its exit status, or none by the deadline.
    std::optional<int> waitForExit(std::chrono::milliseconds deadline = 10s);
    bool programRunning();
    int programPid() const { return program_; }

    // The window with this title, once the window manager manages it.
    std::optional<Window> waitForWindow(const std::string& title, std::chrono::milliseconds deadline = 10s);
    std::string title(Window w);
    bool waitForTitle(Window w, const std::string& title, std::chrono::milliseconds deadline = 5s);
    // The inner area of the window, in root coordinates.
    Rect clientRect(Window w);
    bool isMaximised(Window w);
    Rect workArea();

    std::vector<Window> clientWindows();
    bool viewable(Window w);

    void movePointer(int x, int y);
    // Presses the left button at one place, moves, and lets go at the other.
    void drag(int fromX, int fromY, int toX, int toY);
    void press(unsigned button, unsigned modifiersKeysym = 0);
    void click(unsigned button = 1);
    // A click whose button the X server lets go only after `hold`, as a person's finger does. Qt on Windows
    // reads the buttons' state when it takes a press, so one let go at once is no press there.
    void clickHeld(std::chrono::milliseconds hold, unsigned button = 1);
    void buttonDown(unsigned button = 1);
    void buttonUp(unsigned button = 1);
    // Whether the window manager was told the window is a dialogue (a message box).
    bool isDialog(Window w);
    // The dialogue that is showing, if any.
    std::optional<Window> openDialog();
    void key(const char* keysymName);
    // A key with a modifier held, as "q" with XK_Control_L.
    void key(const char* keysymName, unsigned modifierKeysym);
    // Asks the window manager to close the window, as its close box does.
    void closeWindow(Window w);
    void minimise(Window w);
    void restore(Window w);  // maps it again and takes it out of the maximised state
    void activate(Window w);
    // Shows the window again if it was minimised, shaded or on another
    // desktop, and maximises it.
    void restoreMaximised(Window w);

    Screenshot capture(const Rect& r);
    // Polls the screen until the pixel has the colour, or the deadline.
    bool waitForPixel(int x, int y, unsigned rgb, std::chrono::milliseconds deadline = 5s);
    bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds deadline = 5s);

    Display* display() const { return display_; }
    std::string displayName() const { return std::string(":").append(std::to_string(number_)); }

    void describeWindows(const std::string& why);

private:
    void sync();
    void sendWmMessage(Window w, const char* type, long a0, long a1 = 0, long a2 = 0);
    // A property of one number, if the window has it.
    std::optional<long> cardinal(Window w, const char* property);

    int number_ = -1;
    int xvfb_ = -1, wm_ = -1, program_ = -1;
    std::string errorFile_;
    Display* display_ = nullptr;
};

}  // namespace e2e
