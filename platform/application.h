#pragma once

#include <functional>
#include <memory>

namespace velorina {

// The program's name, icon, fonts and quitting rule on the running QApplication;
// Application does this itself, tests that make their own QApplication call it.
void configureApplication();

// The program's run: the windowing system, the program's name and icon, and
// the event loop. The program ends when the user closes the last window that
// is showing, never when a switch closes one.
class Application {
public:
    Application(int& argc, char** argv);
    ~Application();

    // Runs start, then the event loop; the exit status.
    int run(const std::function<void()>& start);

    // Whether a display can be reached; if not, says so on stderr.
    static bool displayAvailable();

    // Sends what the command line answers to the console the program was
    // started from, where the system gives a windowed program none of its own.
    static void useStartingConsole();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace velorina
