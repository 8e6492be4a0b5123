#pragma once

// The Windows build under Wine: one Wine prefix for the whole run, made once
// (Wine's first start of a prefix takes tens of seconds), with the zip's
// folder unpacked beside it and an Italian locale of its own. Its wineserver
// stays up for the run, so that each start of the program is a start of the
// program only.

#include <optional>
#include <string>
#include <vector>

namespace e2e {

class WinePrefix {
public:
    // The prefix of this run; made on first use, removed when the tests end.
    static WinePrefix& instance();

    // The environment of a Windows program: the prefix, the Italian locale
    // unless env sets another, no Qt variable of the Linux tests; faketime,
    // if given, as for XSession::startProgram.
    std::vector<std::string> environment(const std::string& faketime = {},
                                         const std::vector<std::string>& env = {}) const;
    // wine, the program of the unpacked zip and the arguments.
    std::vector<std::string> program(const std::vector<std::string>& args = {}) const;
    std::vector<std::string> wine(const std::vector<std::string>& args) const;
    // wine and the bare Qt window built the same way, beside the program so that it loads the same DLLs.
    std::vector<std::string> bareWindow() const { return wine({folder_ + "/velorina_bare_window.exe"}); }

    // Runs a Windows command line to its end, with no display; its exit status and what it wrote to stdout,
    // with Unix line ends.
    struct Result {
        int status = -1;
        std::string out;
    };
    Result run(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) const;

    // A path of drive C: in Unix terms.
    std::string driveC(const std::string& path) const { return prefix_ + "/drive_c/" + path; }
    const std::string& folder() const { return folder_; }

    // The Windows that the prefix reports, as winecfg names it: "win10", "win7". Programs started from
    // now on see it.
    void setWindowsVersion(const std::string& version) const;

    // Windows' display scaling for the programs started from the next session on, as its LogPixels: 96 is
    // 100%, 120 is 125%, 144 is 150%, 192 is 200%.
    void setLogPixels(int dpi) const;

    // Ends every Windows process of the prefix and starts its server again. Wine's desktop process belongs to
    // the X session it started in and may outlive it; a new X session needs a new one.
    void newSession();

    void tearDown();

private:
    WinePrefix();
    void make();
    std::string root_, prefix_, locales_, folder_;
    int wineserver_ = -1;
};

}  // namespace e2e
