/*
 * Runs Orca in a private session and turns its growing debug log into answers about what it said
 * and which keys it received. The constructor takes a machine-wide lock, makes a folder, then
 * starts bus, accessibility bus, speech and Orca in that order, since each step relies on what the
 * earlier ones set up. Only readLog touches the log file: it appends whole lines to lines_, and
 * the queries call it before they search those lines. Some queries cover the whole log, others
 * only what follows markLine_, so a test calls mark() before a step and waits or looks afterwards.
 * Waiting is polling on the caller's thread.
 */
#include "orca_session.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <thread>

namespace e2e {

namespace {

using Clock = std::chrono::steady_clock;

// One Orca per user at a time: Orca refuses to start beside another, and
// every test suite on this machine takes this lock before it starts one.
constexpr const char* kLockFile = "/tmp/velorina-orca.lock";

// Orca opens its debug file with Python's default buffering, so a line would
// reach the file only kilobytes later; this starts it with that one file
// line-buffered and changes nothing else.
constexpr const char* kLineBufferedOrca = R"(import builtins, runpy, sys
log = sys.argv[sys.argv.index("--debug-file") + 1]
plain_open = builtins.open
def line_buffered_open(file, mode="r", *args, **kwargs):
    if file == log and "w" in mode:
        kwargs["buffering"] = 1
    return plain_open(file, mode, *args, **kwargs)
builtins.open = line_buffered_open
sys.argv[0] = "/usr/bin/orca"
runpy.run_path("/usr/bin/orca", run_name="__main__")
)";

// speech-dispatcher cannot open a sound card under Xvfb, and Orca would wait
// for it forever: its sound goes to ALSA's null device.
std::string speechConfig(const std::string& logDir) {
    return "LogLevel 3\n"
           "LogDir \"" + logDir + "\"\n"
           "AudioOutputMethod \"alsa\"\n"
           "AudioALSADevice \"null\"\n"
           "AddModule \"espeak-ng\" \"sd_espeak-ng\" \"/etc/speech-dispatcher/modules/espeak-ng.conf\"\n"
           "DefaultModule espeak-ng\n"
           "DefaultLanguage \"it\"\n";
}

// The condition is tested before the clock, so it runs at least once even with a deadline of zero,
// and once more after the last sleep. A slow condition can overrun the deadline, because it is
// never interrupted.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline) {
    const auto until = Clock::now() + deadline;
    while (!condition()) {
        if (Clock::now() >= until) return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path);
}

// A command's standard output; the command gets the environment given.
std::string output(const std::string& command) {
    // The exit status is dropped and a failed popen gives an empty string, so callers have to
    // judge success by the text alone. Lines longer than the buffer arrive in pieces and are
    // joined again.
    FILE* p = popen(command.c_str(), "r");
    if (!p) return {};
    std::string text;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, p)) text += buffer;
    pclose(p);
    return text;
}

// For the shell: s must not contain a single quote itself, since that would end the quoting.
std::string quoted(const std::string& s) { return "'" + s + "'"; }

// "05:00:42.948933 - ..." as seconds since midnight.
std::optional<double> timeOfDay(const std::string& line) {
    // The separators are checked at fixed places, so most log lines without a time drop out here;
    // 15 is the length of the time alone.
    if (line.size() < 15 || line[2] != ':' || line[5] != ':' || line[8] != '.') return std::nullopt;
    try {
        // "05:00:42.948933" gives 5 * 3600 + 0 * 60 + 42.948933 = 18042.948933. Letters where
        // digits belong make the conversions throw, which ends as no value.
        return std::stoi(line.substr(0, 2)) * 3600.0 + std::stoi(line.substr(3, 2)) * 60.0 + std::stod(line.substr(6, 9));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The Italian locale, made once for the whole test program in a folder of its
// own: the machine's locales stay as they are.
const std::string& italianLocale() {
    static const std::string folder = [] {
        char pattern[] = "/tmp/velorina-locale-XXXXXX";
        if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
        const std::string dir = pattern;
        const std::string command = "localedef -i it_IT -f UTF-8 " + quoted(dir + "/it_IT.UTF-8") + " 2>&1";
        const std::string said = output(command);
        // output() hides localedef's exit status, so the compiled folder is the proof of success;
        // what localedef printed, errors included, goes into the exception.
        if (!std::filesystem::exists(dir + "/it_IT.UTF-8/LC_MESSAGES"))
            throw std::runtime_error("localedef made no Italian locale: " + said);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        });
        return dir;
    }();
    return folder;
}

}  // namespace

OrcaSession::OrcaSession(const XSession& x, bool mouseReview, bool laptopLayout)
    : x_(x), mouseReview_(mouseReview), laptopLayout_(laptopLayout) {
    // Close-on-exec matters: a flock belongs to the open file, so a child that inherited the
    // descriptor would keep the lock held after this process closed its own.
    lock_ = open(kLockFile, O_CREAT | O_RDWR | O_CLOEXEC, 0666);
    if (lock_ < 0) throw std::runtime_error(std::string("cannot open ") + kLockFile);
    // The first try does not block, so the message appears only when there really is something to
    // wait for; the second call then waits without a limit.
    if (flock(lock_, LOCK_EX | LOCK_NB) != 0) {
        std::fprintf(stderr, "waiting for another Orca test to end (%s)\n", kLockFile);
        flock(lock_, LOCK_EX);
    }
    // An Orca that no test started (the user's own) would make ours refuse.
    const std::string others = "pgrep -u " + std::to_string(getuid()) + " -x orca";
    // pgrep prints one pid a line and nothing when no process matches, so empty output means the
    // way is free. The wait gives an Orca that is just ending up to a minute to go.
    if (!waitUntil([&] { return output(others).empty(); }, 60s))
        throw std::runtime_error("another Orca of this user runs (pid " + output(others) + "); Orca starts only alone");

    char pattern[] = "/tmp/velorina-orca-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    for (const char* sub : {"run", "home", "config", "data", "cache", "bin", "speech-config", "speech-log"})
        std::filesystem::create_directories(dir_ + "/" + sub);
    // A runtime folder must be open to its owner alone, whatever the umask made of it when it was
    // created.
    chmod((dir_ + "/run").c_str(), 0700);
    log_ = dir_ + "/orca.log";
    // Made before any process starts, so a missing localedef fails early; environment() then gets
    // the stored path at once.
    italianLocale();

    // The order is fixed: startBus fills busAddress_, which environment() hands to every later
    // process, and Orca comes last because it needs the accessibility bus and speech.
    startBus();
    startAccessibilityBus();
    startSpeech();
    startOrca();
}

OrcaSession::~OrcaSession() {
    // Orca goes first and the session bus last, so no process loses a service it uses while it is
    // still meant to run.
    stop(orca_);
    stop(speech_);
    stop(registry_);
    stop(launcher_);
    stop(bus_);
    // Either switch keeps the whole folder, not just the log.
    if (!keepLog_ && !std::getenv("VELORINA_KEEP_ORCA_LOG")) {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    } else {
        std::fprintf(stderr, "Orca's log: %s\n", log_.c_str());
    }
    // Released last: the next test may start its Orca the moment this closes, and by then ours has
    // been stopped.
    if (lock_ >= 0) close(lock_);
}

std::vector<std::string> OrcaSession::environment() const {
    return {"DISPLAY=" + x_.displayName(),
            "DBUS_SESSION_BUS_ADDRESS=" + busAddress_,
            "XDG_RUNTIME_DIR=" + dir_ + "/run",
            "HOME=" + dir_ + "/home",
            "XDG_CONFIG_HOME=" + dir_ + "/config",
            "XDG_DATA_HOME=" + dir_ + "/data",
            "XDG_CACHE_HOME=" + dir_ + "/cache",
            "LOCPATH=" + italianLocale(),
            "LANG=it_IT.UTF-8",
            "LANGUAGE",
            "LC_ALL",
            "TZ=UTC",
            // Debian's Python, whatever else is on the path.
            "PATH=/usr/bin:/bin",
            "PYTHONPATH",
            "PYTHONHOME",
            // Settings kept in memory: nothing starts dconf or writes it.
            "GSETTINGS_BACKEND=memory",
            "AT_SPI_BUS_ADDRESS",
            "NO_AT_BRIDGE"};
}

// Leaves out DISPLAY, HOME and LANG, which environment() sets for Orca's side. The bus address is
// known only after startBus.
std::vector<std::string> OrcaSession::programEnvironment() const {
    return {"DBUS_SESSION_BUS_ADDRESS=" + busAddress_, "XDG_RUNTIME_DIR=" + dir_ + "/run", "LOCPATH=" + italianLocale(),
            "AT_SPI_BUS_ADDRESS", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "QT_ACCESSIBILITY"};
}

void OrcaSession::startBus() {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    // The daemon writes its address to the pipe's write end, whose number it gets on the command
    // line; spawn is given the same descriptor.
    bus_ = spawn({"dbus-daemon", "--session", "--nofork", "--address=unix:path=" + dir_ + "/bus",
                  "--print-address=" + std::to_string(fds[1])},
                 environment(), fds[1]);
    // Our copy of the write end must go before the read below: while it is open, a daemon that
    // died without an address would leave the loop waiting for ever instead of meeting the end of
    // the pipe.
    close(fds[1]);
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') busAddress_ += c;
    close(fds[0]);
    if (busAddress_.empty()) throw std::runtime_error("the session bus did not start");
}

void OrcaSession::startAccessibilityBus() {
    std::string env;
    // Entries without "=" are skipped, because env would take the first bare name for the command
    // to run.
    for (const std::string& e : environment())
        if (e.find('=') != std::string::npos) env += quoted(e) + " ";
    const std::string send = "env " + env + "dbus-send --print-reply=literal ";
    // `bus` is dbus-send's own option, "--session" or "--bus=" with an address. A call that fails
    // prints nothing to standard output and so counts as not owned, which lets waitUntil simply
    // ask again.
    const auto owned = [&](const std::string& bus, const std::string& name) {
        return output(send + bus + " --dest=org.freedesktop.DBus /org/freedesktop/DBus "
                      "org.freedesktop.DBus.NameHasOwner string:" + name + " 2>/dev/null")
                   .find("true") != std::string::npos;
    };
    launcher_ = spawn({"/usr/libexec/at-spi-bus-launcher", "--launch-immediately"}, environment());
    if (!waitUntil([&] { return owned("--session", "org.a11y.Bus"); }, 30s))
        throw std::runtime_error("at-spi-bus-launcher did not take its name");
    std::string address;
    // The result is ignored since the address tells the same: it stays empty until a call
    // succeeds. The literal reply has blanks around it, and they must go before the address is put
    // into "--bus=".
    waitUntil([&] {
        address = output(send + "--session --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress 2>/dev/null");
        while (!address.empty() && (address.back() == '\n' || address.back() == ' ')) address.pop_back();
        while (!address.empty() && address.front() == ' ') address.erase(0, 1);
        return !address.empty();
    }, 30s);
    if (address.empty()) throw std::runtime_error("the accessibility bus has no address");
    registry_ = spawn({"/usr/libexec/at-spi2-registryd"}, environment());
    // Asked on the accessibility bus, not the session bus: that is where the registry takes its
    // name.
    if (!waitUntil([&] { return owned("--bus=" + address, "org.a11y.atspi.Registry"); }, 30s))
        throw std::runtime_error("the accessibility registry did not start");
}

void OrcaSession::startSpeech() {
    writeFile(dir_ + "/speech-config/speechd.conf", speechConfig(dir_ + "/speech-log"));
    // Run in the foreground, so that the pid in speech_ is the server's own, and with timeout 0 so
    // that it does not end while it has no client.
    speech_ = spawn({"speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir", dir_ + "/speech-config",
                     "--socket-path", "default"},
                    environment());
    // The default socket lies under XDG_RUNTIME_DIR, which environment() sets to the "run" folder;
    // the two paths must change together.
    const std::string socket = dir_ + "/run/speech-dispatcher/speechd.sock";
    if (!waitUntil([&] { return std::filesystem::exists(socket); }, 30s))
        throw std::runtime_error("speech-dispatcher did not open " + socket);
}

// Orca's settings file with what differs from what Orca ships: mouse review
// on, or the laptop layout with its modifier (as Orca's preferences write them).
static std::string settingsFile(bool mouseReview, bool laptopLayout) {
    // The comma is added only when something stands before it: laptop layout alone starts with
    // "keyboardLayout", both options give "enableMouseReview": true, "keyboardLayout": 2 and so
    // on.
    std::string general;
    if (mouseReview) general += "\"enableMouseReview\": true";
    if (laptopLayout)
        general += std::string(general.empty() ? "" : ", ") +
                   "\"keyboardLayout\": 2, \"orcaModifierKeys\": [\"Caps_Lock\", \"Shift_Lock\"]";
    return "{\"general\": {" + general + "},\n"
           " \"pronunciations\": {}, \"keybindings\": {},\n"
           " \"profiles\": {\"default\": {\"profile\": [\"Default\", \"default\"], \"pronunciations\": {}, "
           "\"keybindings\": {}}}}\n";
}

void OrcaSession::startOrca() {
    // The file must be in place before Orca starts, under the folder that environment() names as
    // XDG_DATA_HOME. With neither option Orca runs on its own defaults.
    if (mouseReview_ || laptopLayout_) {
        std::filesystem::create_directories(dir_ + "/data/orca");
        writeFile(dir_ + "/data/orca/user-settings.conf", settingsFile(mouseReview_, laptopLayout_));
    }
    const std::string wrapper = dir_ + "/bin/orca_line_buffered.py";
    writeFile(wrapper, kLineBufferedOrca);
    // The wrapper looks for "--debug-file" and takes the next argument as the log, so the two must
    // stay separate and in this order.
    orca_ = spawn({"/usr/bin/python3", wrapper, "--debug-file", log_}, environment());
    // The last thing Orca logs before it handles events.
    if (!waitForLog("ORCA: Starting registry", 60s)) throw std::runtime_error("Orca did not start; its log: " + log_);
}

void OrcaSession::readLog() {
    // Binary, so that offset_ counts the file's bytes exactly. Before Orca has created the log
    // this returns quietly and the next poll tries again.
    std::ifstream in(log_, std::ios::binary);
    if (!in) return;
    in.seekg(offset_);
    std::string chunk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    offset_ += static_cast<long>(chunk.size());
    partial_ += chunk;
    std::size_t start = 0, end;
    // With "ab\ncd" read, "ab" becomes a line and "cd" stays in partial_; when "e\n" follows, the
    // next line is "cde". Lines are only ever appended, so indexes such as markLine_ stay valid.
    while ((end = partial_.find('\n', start)) != std::string::npos) {
        lines_.push_back(partial_.substr(start, end - start));
        start = end + 1;
    }
    partial_.erase(0, start);
}

bool OrcaSession::waitForLog(const std::string& text, std::chrono::milliseconds deadline) {
    // Kept outside the condition, so each poll goes on where the last one stopped and no line is
    // searched twice.
    std::size_t from = markLine_;
    return waitUntil([&] {
        readLog();
        for (; from < lines_.size(); ++from)
            if (lines_[from].find(text) != std::string::npos) return true;
        return false;
    }, deadline);
}

bool OrcaSession::waitUntilDoneSpeaking(std::chrono::milliseconds deadline) {
    return waitUntil([&] {
        readLog();
        // Judged afresh from the mark at every poll. Later speech clears `done` again, so speech,
        // end line, speech is unfinished until another "^^^^^ " line comes. If nothing was said,
        // the wait runs out and gives false.
        bool spoke = false, done = false;
        for (std::size_t i = markLine_; i < lines_.size(); ++i) {
            if (lines_[i].find(" - SPEECH OUTPUT: ") != std::string::npos) spoke = true, done = false;
            else if (spoke && lines_[i].rfind("^^^^^ ", 0) == 0) done = true;
        }
        return done;
    }, deadline);
}

void OrcaSession::mark() {
    // Reads first, so that whole lines already in the file fall before the mark; a line still
    // being written falls after it.
    readLog();
    markLine_ = lines_.size();
}

std::vector<Utterance> OrcaSession::utterances() { return utterancesFrom(0); }

std::vector<std::string> OrcaSession::linesSinceMark() {
    readLog();
    return {lines_.begin() + static_cast<std::ptrdiff_t>(std::min(markLine_, lines_.size())), lines_.end()};
}

std::vector<Utterance> OrcaSession::utterancesSinceMark() { return utterancesFrom(markLine_); }

std::vector<Utterance> OrcaSession::utterancesFrom(std::size_t firstLine) {
    readLog();
    std::vector<Utterance> said;
    static const std::string kSpeech = " - SPEECH OUTPUT: '";
    for (std::size_t i = firstLine; i < lines_.size(); ++i) {
        const std::string& line = lines_[i];
        // Text and voice settings share a line, such as 'l'anno' {...}. Searching backwards from
        // the last brace keeps the apostrophe inside the text; without a brace the search starts
        // at the line's end.
        const auto at = line.find(kSpeech);
        if (at == std::string::npos) continue;
        const std::size_t begin = at + kSpeech.size();
        // The text ends at the last quote before the voice's settings.
        const auto end = line.rfind("'", line.rfind('{'));
        // An end before `begin` means only the opening quote was found. An empty text, where both
        // are equal, is kept.
        if (end == std::string::npos || end < begin) continue;
        // An unreadable time becomes 0 rather than losing the utterance.
        said.push_back(Utterance{timeOfDay(line).value_or(0), line.substr(begin, end - begin)});
    }
    return said;
}

bool OrcaSession::waitToSay(const std::vector<std::string>& texts, std::chrono::milliseconds deadline) {
    return waitUntil([&] {
        std::string all;
        for (const Utterance& u : utterancesSinceMark()) all += u.text + "\n";
        std::size_t from = 0;
        for (const std::string& t : texts) {
            const auto at = all.find(t, from);
            if (at == std::string::npos) return false;
            // The next search starts behind this match, so texts cannot overlap and the same text
            // twice needs two matches. With "uno\ndue\n" said, uno then due succeeds (0, then 4),
            // but due then uno fails, as the search resumes at 7.
            from = at + t.size();
        }
        return true;
    }, deadline);
}

std::vector<double> OrcaSession::timesOf(const std::string& text) {
    readLog();
    // Covers the whole log, whatever the mark; matching lines without a leading time are left out.
    std::vector<double> found;
    for (const std::string& line : lines_)
        if (line.find(text) != std::string::npos)
            if (const auto t = timeOfDay(line)) found.push_back(*t);
    return found;
}

bool OrcaSession::saidSinceMark(const std::string& text) {
    // Each utterance is searched alone, so a text split over two is not found here.
    for (const Utterance& u : utterancesSinceMark())
        if (u.text.find(text) != std::string::npos) return true;
    return false;
}

std::string OrcaSession::saidSinceMark() {
    std::string all;
    for (const Utterance& u : utterancesSinceMark()) all += "  \"" + u.text + "\"\n";
    return all.empty() ? "  (nothing)\n" : all;
}

std::vector<std::string> OrcaSession::complaints() {
    readLog();
    // Matches Orca's own wording over the whole log, not just since the mark.
    std::vector<std::string> found;
    for (const std::string& line : lines_)
        if (line.find("bad content sent to speak()") != std::string::npos || line.find("is zombie") != std::string::npos ||
            line.find("defunct source") != std::string::npos ||
            line.find("Exception getting extents for [") != std::string::npos)
            found.push_back(line);
    return found;
}

std::vector<OrcaKey> OrcaSession::keys() {
    readLog();
    // A block "KEYBOARD_EVENT:  type=ATSPI_KEY_PRESSED_EVENT" whose lines
    // follow with "keyval_name=(Right)" and "time=1798174842.639010", the
    // moment the key came in, seconds since 1970.
    std::vector<OrcaKey> found;
    bool inPress = false;
    std::string name;
    for (const std::string& line : lines_) {
        // Each header starts a new block and forgets the last name; a header of another type, such
        // as a release, turns collecting off.
        if (line.rfind("KEYBOARD_EVENT:", 0) == 0) {
            inPress = line.find("ATSPI_KEY_PRESSED_EVENT") != std::string::npos;
            name.clear();
            continue;
        }
        if (!inPress) continue;
        const auto key = line.find("keyval_name=(");
        // 13 is the length of "keyval_name=(". In "keyval_name=(Right)" the closing bracket is at
        // 18, so 18 - 0 - 13 = 5 letters are taken.
        if (key != std::string::npos) name = line.substr(key + 13, line.rfind(')') - key - 13);
        const auto time = line.find(" time=");
        if (time != std::string::npos) {
            const double epoch = std::stod(line.substr(time + 6));
            // Drops the whole days, to match Utterance::at: 1798174842.639010 less 20812 days of
            // 86400 seconds is 18042.63901, or 05:00:42.639 UTC. The name must have come by now,
            // or it is stored empty.
            found.push_back(OrcaKey{epoch - 86400.0 * std::floor(epoch / 86400.0), name});
            // The time closes the block, so one press gives one entry.
            inPress = false;
        }
    }
    return found;
}

}  // namespace e2e
