#pragma once

#include <optional>
#include <string>
#include <vector>

namespace velorina {

// The conventional options of a desktop program, read before the window
// system starts so that they need no display. Qt's own options (-display,
// -platform, -geometry, -style, ...) are left for QApplication.
class CommandLine {
public:
    CommandLine(int argc, char** argv);

    // Set when the command line was answered on the terminal (help, version)
    // or refused; the program then ends with this status.
    std::optional<int> exitStatus() const { return exitStatus_; }
    // Whether it names the window system or display, so that the
    // environment need not.
    bool namesDisplay() const { return namesDisplay_; }

    // The command line as QApplication is to have it; they live as long as
    // this object.
    int& qtArgc() { return forQt_.empty() ? argc_ : argcForQt_; }
    char** qtArgv() { return forQt_.empty() ? argv_ : argvForQt_.data(); }

private:
    int argc_;
    char** argv_;
    std::optional<int> exitStatus_;
    bool namesDisplay_ = false;
    std::vector<std::string> forQt_;
    std::vector<char*> argvForQt_;
    int argcForQt_ = 0;
};

// The status for a command line that the program does not take.
inline constexpr int kUsageExitStatus = 2;
// The status when the help or version cannot be written.
inline constexpr int kWriteFailedStatus = 1;

}  // namespace velorina
