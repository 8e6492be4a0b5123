#include "wine_prefix.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <iterator>
#include <stdexcept>

#include "x_session.h"

namespace e2e {

namespace {

// Runs a Unix command to its end with the environment changed as for spawn, stdout into a file; its status.
int runToEnd(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& out) {
    const int pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        for (const std::string& e : env) {
            if (e.find('=') == std::string::npos)
                unsetenv(e.c_str());
            else
                putenv(strdup(e.c_str()));
        }
        const int in = open("/dev/null", O_RDONLY);
        const int file = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(in, 0);
        dup2(file, 1);
        for (int fd = 3; fd < 256; ++fd) close(fd);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void must(bool ok, const std::string& what) {
    if (!ok) throw std::runtime_error("Wine prefix: " + what);
}

}  // namespace

WinePrefix& WinePrefix::instance() {
    static WinePrefix prefix;
    return prefix;
}

WinePrefix::WinePrefix() {
    char pattern[] = "/tmp/velorina-wine-XXXXXX";
    must(mkdtemp(pattern) != nullptr, "no temporary folder");
    root_ = pattern;
    prefix_ = root_ + "/prefix";
    locales_ = root_ + "/locale";
    try {
        make();
    } catch (...) {
        // A prefix that could not be made leaves nothing behind either.
        runToEnd({"wineserver", "--kill"}, environment(), "/dev/null");
        runToEnd({"rm", "-rf", root_}, {}, "/dev/null");
        throw;
    }
}

void WinePrefix::make() {
    for (const std::string& dir : {prefix_, locales_, root_ + "/home", root_ + "/zip"})
        must(mkdir(dir.c_str(), 0700) == 0, "cannot make " + dir);

    // This machine need not have the locales that Wine takes the Windows one from: the test makes its own.
    for (const char* locale : {"it_IT", "en_US"})
        must(runToEnd({"localedef", "-i", locale, "-f", "UTF-8", locales_ + "/" + locale + ".UTF-8"}, {}, "/dev/null") ==
                 0,
             std::string("localedef failed for ") + locale);
    must(runToEnd({"cmake", "-E", "chdir", root_ + "/zip", "cmake", "-E", "tar", "xf", VELORINA_WINDOWS_ZIP}, {},
                  "/dev/null") == 0,
         "cannot unpack " VELORINA_WINDOWS_ZIP);
    folder_ = root_ + "/zip/Velorina-" VELORINA_PROJECT_VERSION "-win64";
    must(runToEnd({"cp", VELORINA_WINDOWS_BARE, folder_ + "/"}, {}, "/dev/null") == 0,
         "cannot copy " VELORINA_WINDOWS_BARE);

    // The prefix's first start fills it. It runs with no display, so the desktop process it leaves could show
    // no window: everything it started goes, and a server for the whole run takes over.
    // What wineboot returns tells little (it reports the 32-bit part that this Wine lacks); the registry it
    // leaves, once its server has saved it, tells that the prefix is made.
    run({"wineboot", "--init"});
    // Wine 8 takes itself for Windows 7 unless told; the classrooms run Windows 10 and 11.
    setWindowsVersion("win10");
    runToEnd({"wineserver", "--kill"}, environment(), "/dev/null");
    runToEnd({"wineserver", "--wait"}, environment(), "/dev/null");
    must(access((prefix_ + "/system.reg").c_str(), F_OK) == 0, "wineboot made no registry");
    wineserver_ = spawn({"wineserver", "--foreground", "--persistent"}, environment());
}

void WinePrefix::setWindowsVersion(const std::string& version) const {
    must(run({"winecfg", "/v", version}).status == 0, "cannot take the prefix for " + version);
}

void WinePrefix::setLogPixels(int dpi) const {
    const Result set = run({"reg", "add", R"(HKCU\Control Panel\Desktop)", "/v", "LogPixels", "/t", "REG_DWORD", "/d",
                            std::to_string(dpi), "/f"});
    must(set.status == 0, "cannot set LogPixels to " + std::to_string(dpi));
}

void WinePrefix::newSession() {
    runToEnd({"wineserver", "--kill"}, environment(), "/dev/null");
    stop(wineserver_);
    wineserver_ = spawn({"wineserver", "--foreground", "--persistent"}, environment());
}

void WinePrefix::tearDown() {
    // Every Windows process of the prefix ends with its server.
    if (wineserver_ > 0) runToEnd({"wineserver", "--kill"}, environment(), "/dev/null");
    stop(wineserver_);
    if (!root_.empty()) runToEnd({"rm", "-rf", root_}, {}, "/dev/null");
    root_.clear();
}

std::vector<std::string> WinePrefix::environment(const std::string& faketime, const std::vector<std::string>& env) const {
    std::vector<std::string> vars = {
        "WINEPREFIX=" + prefix_, "WINEARCH=win64", "WINEDEBUG=-all",
        // No offer to install .NET or a browser engine, and no menu entries on the Linux desktop for the
        // installer's shortcut.
        "WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe=d",
        "HOME=" + root_ + "/home", "XDG_CONFIG_HOME=" + root_ + "/home/.config",
        "XDG_DATA_HOME=" + root_ + "/home/.local/share", "XDG_CACHE_HOME=" + root_ + "/home/.cache",
        "LOCPATH=" + locales_, "LANG=it_IT.UTF-8", "LC_ALL=it_IT.UTF-8",
        // Wine hands the Unix environment on to Windows programs: the Linux tests' Qt settings stay out.
        "QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "LD_PRELOAD",
    };
    if (!faketime.empty()) {
        vars.push_back("LD_PRELOAD=" VELORINA_FAKETIME_LIB);
        vars.push_back("FAKETIME=" + faketime);
        vars.push_back("FAKETIME_DONT_FAKE_MONOTONIC=1");
        vars.push_back("FAKETIME_NO_CACHE=1");
        vars.push_back("FAKETIME_DISABLE_SHM=1");
        // Faked file times would have every start take the prefix for out of date and update it.
        vars.push_back("NO_FAKE_STAT=1");
    }
    vars.insert(vars.end(), env.begin(), env.end());
    return vars;
}

std::vector<std::string> WinePrefix::wine(const std::vector<std::string>& args) const {
    std::vector<std::string> argv = {"wine"};
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
}

std::vector<std::string> WinePrefix::program(const std::vector<std::string>& args) const {
    std::vector<std::string> argv = wine({folder_ + "/velorina.exe"});
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
}

WinePrefix::Result WinePrefix::run(const std::vector<std::string>& args, const std::vector<std::string>& env) const {
    std::vector<std::string> vars = environment({}, env);
    vars.push_back("DISPLAY");
    const std::string out = root_ + "/stdout";
    Result result;
    result.status = runToEnd(wine(args), vars, out);
    result.out = readFile(out);
    std::erase(result.out, '\r');  // Windows' line ends
    return result;
}

}  // namespace e2e
