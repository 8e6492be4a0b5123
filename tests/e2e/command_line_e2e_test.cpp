#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "x_session.h"

using namespace e2e;

namespace {

struct Finished {
    int status = -1;
    std::string out, err;
};

std::string readAll(int fd) {
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    close(fd);
    return text;
}

// The program run to its end on a terminal with no display at all.
Finished runWithoutDisplay(const std::vector<std::string>& args, const char* output = nullptr) {
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) throw std::runtime_error("pipe failed");
    const int pid = fork();
    if (pid == 0) {
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) unsetenv(name);
        dup2(out[1], 1);
        if (output) dup2(open(output, O_WRONLY), 1);
        dup2(err[1], 2);
        close(out[0]), close(err[0]), close(out[1]), close(err[1]);
        std::vector<char*> argv = {const_cast<char*>(VELORINA_BINARY)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]), close(err[1]);
    Finished run;
    // Both pipes are small enough for what the program says; stderr is read
    // after stdout has closed.
    run.out = readAll(out[0]);
    run.err = readAll(err[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

long lines(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

TEST(CommandLine, HelpAndVersionAnswerOnTheTerminalWithoutADisplay) {
    for (const char* option : {"--help", "-h", "-help"}) {
        SCOPED_TRACE(option);
        const Finished run = runWithoutDisplay({option});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out.rfind("Uso: velorina [OPZIONE...]\n", 0), 0u) << run.out;
        for (const char* named : {"--help", "--version", "-display", "-platform"})
            EXPECT_NE(run.out.find(named), std::string::npos) << named << " is not in\n" << run.out;
        EXPECT_EQ(run.err, "");
    }
    for (const char* option : {"--version", "-v"}) {
        SCOPED_TRACE(option);
        const Finished run = runWithoutDisplay({option});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, "velorina " VELORINA_PROJECT_VERSION "\n");
        EXPECT_EQ(run.err, "");
    }
}

TEST(CommandLine, WhatItDoesNotTakeIsRefusedInOneLine) {
    const struct {
        std::vector<std::string> args;
        std::string named;
    } cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"-x"}, "-x"},
        {{"--colour=red"}, "--colour=red"},
        {{"stray"}, "stray"},
        {{"--help", "--bogus"}, "--bogus"},
        {{"-display", ":1", "-platform"}, "-platform"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const Finished run = runWithoutDisplay(c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(lines(run.err), 1) << run.err;
        EXPECT_EQ(run.err.rfind("velorina: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
    }
}

// Each in the program's own words, naming the argument as it was written;
// a style sheet that is no file (a device, a pipe) would be read without end.
TEST(CommandLine, WhatItCannotTakeIsNamedAsWrittenInItalian) {
    const std::string pipe = "/tmp/velorina-e2e-pipe-" + std::to_string(getpid());
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const struct {
        std::vector<std::string> args;
        std::string named;
    } cases[] = {
        {{"---help"}, "---help"},
        {{"----"}, "----"},
        {{"--version", "---x=1"}, "---x=1"},
        {{"--help=x"}, "--help=x"},
        {{"-v=1"}, "-v=1"},
        {{"-stylesheet", "/dev/zero"}, "/dev/zero"},
        {{"-stylesheet=/dev/zero"}, "/dev/zero"},
        {{"--stylesheet", pipe}, pipe},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const Finished run = runWithoutDisplay(c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(lines(run.err), 1) << run.err;
        EXPECT_EQ(run.err.rfind("velorina: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(" " + c.named + " ") , std::string::npos) << run.err;
        for (const char* english : {"Unknown", "Unexpected", "Missing"})
            EXPECT_EQ(run.err.find(english), std::string::npos) << run.err;
    }
    unlink(pipe.c_str());
}

// Help or version that cannot be written is a failure, said on stderr.
TEST(CommandLine, AnAnswerThatCannotBeWrittenFails) {
    for (const char* option : {"--help", "--version"}) {
        SCOPED_TRACE(option);
        const Finished run = runWithoutDisplay({option}, "/dev/full");
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(lines(run.err), 1) << run.err;
        EXPECT_EQ(run.err.rfind("velorina: ", 0), 0u) << run.err;
    }
}

// A window system that Qt cannot start: one line and status 1, as for a
// display that is not there, never Qt's abort.
TEST(CommandLine, AWindowSystemThatCannotStartSaysSoInOneLine) {
    const Finished run = runWithoutDisplay({"-platform", "linuxfb:fb=/dev/velorina-no-framebuffer"});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(lines(run.err), 1) << run.err;
    EXPECT_EQ(run.err.rfind("velorina: ", 0), 0u) << run.err;
}

TEST(CommandLine, HelpOpensNoWindowEvenWithADisplay) {
    XSession x;
    x.startProgram({}, {}, {"--help"});
    EXPECT_EQ(x.waitForExit(), 0);
    EXPECT_TRUE(x.clientWindows().empty());
}

// Qt's own platform option: the program runs on the window system it names,
// with no display in the environment.
TEST(CommandLine, QtPlatformOptionChoosesTheWindowSystem) {
    const int pid = spawn({VELORINA_BINARY, "-platform", "offscreen"},
                          {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LC_ALL=it_IT.UTF-8"});
    const auto maps = [pid] {
        std::ifstream in("/proc/" + std::to_string(pid) + "/maps");
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Until the platform is loaded, or the program has ended.
    bool offscreen = false;
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (!offscreen && waitpid(pid, nullptr, WNOHANG) == 0 && std::chrono::steady_clock::now() < until) {
        offscreen = maps().find("libqoffscreen.so") != std::string::npos;
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(offscreen) << "the offscreen platform was never loaded";
    EXPECT_EQ(maps().find("libqxcb.so"), std::string::npos);
    int running = pid;
    stop(running);
}

// Qt's display, style and geometry options: the window opens on the display
// that the command line names, none being in the environment.
TEST(CommandLine, QtDisplayStyleAndGeometryOptionsAreQtsToTake) {
    XSession x;
    x.startProgram({}, {"DISPLAY", "QT_QPA_PLATFORM"}, {"-display", x.displayName(), "-style", "Fusion", "-geometry", "640x480"});
    auto year = x.waitForWindow("Form1");
    ASSERT_TRUE(year);
    x.closeWindow(*year);
    EXPECT_EQ(x.waitForExit(), 0);
}

}  // namespace

namespace {

// Qt's options written as "-name=value", which Qt itself takes only apart.
TEST(CommandLine, QtOptionsWrittenWithAnEqualsSignAreQtsToo) {
    XSession x;
    x.startProgram({}, {"DISPLAY", "QT_QPA_PLATFORM"}, {"-display=" + x.displayName(), "--style=Fusion"});
    auto year = x.waitForWindow("Form1");
    ASSERT_TRUE(year);
    x.closeWindow(*year);
    EXPECT_EQ(x.waitForExit(), 0);
}

}  // namespace
