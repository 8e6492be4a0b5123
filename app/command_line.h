#pragma once

#include <optional>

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

private:
    std::optional<int> exitStatus_;
    bool namesDisplay_ = false;
};

// The status for a command line that the program does not take.
inline constexpr int kUsageExitStatus = 2;

}  // namespace velorina
