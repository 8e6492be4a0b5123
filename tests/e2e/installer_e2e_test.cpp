// The Windows installer under Wine, run silently as a school's administrator
// would, and its uninstaller after it.
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <vector>
#include <set>
#include <string>
#include <thread>

#include "wine_prefix.h"
#include "x_session.h"
#include "year_window.h"

using namespace e2e;
namespace fs = std::filesystem;

namespace {

constexpr const char* kUninstallKey = R"(HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velorina)";
constexpr const char* kPublisherKey = R"(HKLM\Software\the Velorina authors)";

// The parameter is unsigned char because tolower() is undefined for negative values, which a plain
// char outside ASCII may hold.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Every path under drive C: that names the program, in lower case.
std::set<std::string> filesNamingVelorina(const WinePrefix& wine) {
    std::set<std::string> found;
    // Only the last part of each path is matched: Qt6Widgets.dll in the program's folder is not
    // listed, though the folder itself is.
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(wine.driveC(""), fs::directory_options::skip_permission_denied))
        if (lower(e.path().filename().string()).find("velorina") != std::string::npos) found.insert(e.path().string());
    return found;
}

// A part of the registry as regedit exports it, as text: the export is UTF-16, and the names looked for are ASCII.
std::string exportRegistry(const WinePrefix& wine, const std::string& key) {
    const std::string file = wine.driveC("export.reg");
    std::remove(file.c_str());
    wine.run({"regedit", "/E", "C:\\export.reg", key});
    std::ifstream in(file, std::ios::binary);
    const std::string utf16((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(file.c_str());
    std::string text;
    for (std::size_t i = 0; i + 1 < utf16.size(); i += 2)
        if (utf16[i + 1] == 0 && utf16[i] != '\r') text += utf16[i];
    return text;
}

// Calls f(key, line) for each line of an export, with the key that the line lies under.
void forEachLine(const std::string& text, const std::function<void(const std::string&, const std::string&)>& f) {
    std::string key;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        if (line.starts_with("[")) key = line;
        f(key, line);
        start = end + 1;
    }
}

// The lines of the registry's two hives that name the program.
std::set<std::string> registryNamingVelorina(const WinePrefix& wine) {
    std::set<std::string> found;
    for (const char* hive : {"HKEY_LOCAL_MACHINE", "HKEY_CURRENT_USER"})
        forEachLine(exportRegistry(wine, hive), [&](const std::string& key, const std::string& line) {
            if (lower(line).find("velorina") != std::string::npos) found.insert(key + " " + line);
        });
    return found;
}

// The entries of Windows' list of installed programs whose DisplayName is Velorina: each entry's values, as
// regedit writes them ("\"Velorina\"", "dword:00000001").
using Values = std::map<std::string, std::string>;
std::vector<Values> programsListed(const WinePrefix& wine) {
    std::map<std::string, Values> keys;
    forEachLine(exportRegistry(wine, R"(HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall)"),
                [&](const std::string& key, const std::string& line) {
                    const std::size_t is = line.find("\"=");
                    if (!line.starts_with("\"") || is == std::string::npos) return;
                    keys[key][line.substr(1, is - 1)] = line.substr(is + 2);
                });
    std::vector<Values> listed;
    for (const auto& [key, values] : keys)
        if (values.contains("DisplayName") && values.at("DisplayName") == "\"Velorina\"") listed.push_back(values);
    return listed;
}

// Tests the condition before looking at the clock, so it is tried at least once, even with a
// deadline of zero, and once more after the last sleep.
bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds deadline) {
    const auto until = std::chrono::steady_clock::now() + deadline;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Every installer test starts and ends with nothing of ours on drive C: and in the registry.
class WindowsInstaller : public ::testing::Test {
protected:
    void SetUp() override {
        filesBefore = filesNamingVelorina(wine);
        keysBefore = registryNamingVelorina(wine);
    }
    // A test that stops half-way leaves nothing installed for the next.
    void TearDown() override {
        if (!fs::exists(folder)) return;
        if (fs::exists(folder + "/Uninstall.exe")) wine.run({folder + "/Uninstall.exe", "/S"});
        wine.run({"msiexec", "/x", VELORINA_WINDOWS_MSI, "/qn"});
        eventually([&] { return !fs::exists(folder); }, 60s);
    }
    void expectNothingOfOursLeft() {
        std::set<std::string> filesLeft = filesNamingVelorina(wine);
        for (const std::string& f : filesBefore) filesLeft.erase(f);
        EXPECT_TRUE(filesLeft.empty()) << "left behind: " << *filesLeft.begin();
        std::set<std::string> keysLeft = registryNamingVelorina(wine);
        for (const std::string& k : keysBefore) keysLeft.erase(k);
        EXPECT_TRUE(keysLeft.empty()) << "left in the registry: " << *keysLeft.begin();
    }
    WinePrefix& wine = WinePrefix::instance();
    const std::string folder = wine.driveC("Program Files/Velorina");
    std::set<std::string> filesBefore, keysBefore;
};

constexpr const char* kInstalledFiles[] = {"velorina.exe", "Qt6Widgets.dll", "plugins/platforms/qwindows.dll",
                                           "plugins/styles/qwindowsvistastyle.dll", "translations/qtbase_it.qm",
                                           "LEGGIMI.txt"};

TEST_F(WindowsInstaller, SilentInstallThenSilentUninstallLeavesNothingOfOurs) {
    ASSERT_EQ(wine.run({VELORINA_WINDOWS_SETUP, "/S"}).status, 0);
    for (const char* file : kInstalledFiles) EXPECT_TRUE(fs::exists(folder + "/" + file)) << file;
    EXPECT_TRUE(fs::exists(folder + "/Uninstall.exe"));
    const std::string menu = wine.driveC("ProgramData/Microsoft/Windows/Start Menu/Programs/Velorina");
    EXPECT_TRUE(fs::exists(menu + "/Velorina.lnk"));
    const WinePrefix::Result entry = wine.run({"reg", "query", kUninstallKey});
    EXPECT_EQ(entry.status, 0);
    for (const char* value : {"Velorina", VELORINA_PROJECT_VERSION, "the Velorina authors", "Uninstall.exe"})
        EXPECT_TRUE(contains(entry.out, value)) << value << " is not in\n" << entry.out;
    EXPECT_TRUE(fs::exists(menu + "/Disinstalla Velorina.lnk"));
    // The list of installed programs, with each value of the type that Windows documents.
    const std::vector<Values> listed = programsListed(wine);
    ASSERT_EQ(listed.size(), 1u);
    Values values = listed[0];
    EXPECT_EQ(values["NoModify"], "dword:00000001");
    EXPECT_EQ(values["NoRepair"], "dword:00000001");
    EXPECT_EQ(values["InstallLocation"], R"("C:\\Program Files\\Velorina")");
    EXPECT_TRUE(values["QuietUninstallString"].starts_with("hex(2):")) << "not an expandable string";
    ASSERT_TRUE(values["EstimatedSize"].starts_with("dword:")) << values["EstimatedSize"];
    std::uintmax_t bytes = 0;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file()) bytes += e.file_size();
    const long kib = std::stol(values["EstimatedSize"].substr(6), nullptr, 16);
    EXPECT_NEAR(static_cast<double>(kib), bytes / 1024.0, bytes / 1024.0 / 20) << "EstimatedSize is not the folder's size";
    EXPECT_EQ(wine.run({folder + "/velorina.exe", "--version"}).out, "velorina " VELORINA_PROJECT_VERSION "\n");

    // The uninstaller hands over to a copy of itself and returns at once; the copy then removes everything.
    EXPECT_EQ(wine.run({folder + "/Uninstall.exe", "/S"}).status, 0);
    EXPECT_TRUE(eventually([&] { return !fs::exists(folder) && !fs::exists(menu); }, 60s))
        << "the program's folder or its Start-menu folder is still there";
    EXPECT_NE(wine.run({"reg", "query", kUninstallKey}).status, 0) << "the uninstall entry is still there";
    EXPECT_NE(wine.run({"reg", "query", kPublisherKey}).status, 0) << "the publisher's key is still there";
    expectNothingOfOursLeft();
}

// The same package at a newer version, made from the descriptions that scripts/package-windows.sh kept.
std::string newerMsi(const std::string& version) {
    const std::string out = fs::temp_directory_path() / ("velorina-" + version + ".msi");
    const std::string command = "cd '" VELORINA_WINDOWS_MSI_SOURCES "' && " VELORINA_WIXL " -a x64 -D Version=" +
                                version + " -D SourceDir=Velorina-" VELORINA_PROJECT_VERSION
                                          "-win64 -D Icon=velorina.ico -D Win64=yes -o '" +
                                out + "' velorina.wxs files.wxs >/dev/null 2>&1";
    return std::system(command.c_str()) == 0 ? out : std::string();
}

// Where the MSI's Start-menu entry is: Windows puts a per-machine package's in the Start menu of all users;
// Wine's msiexec puts it in the user's own whatever the package asks.
std::vector<std::string> msiMenuEntries(const WinePrefix& wine) {
    std::vector<std::string> found;
    for (const std::string& menu : {wine.driveC("ProgramData/Microsoft/Windows/Start Menu/Programs/Velorina.lnk"),
                                    wine.driveC("users/" + std::string(getpwuid(getuid())->pw_name) + "/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Velorina.lnk")})
        if (fs::exists(menu)) found.push_back(menu);
    return found;
}

TEST_F(WindowsInstaller, MsiInstallsSilentlyANewerVersionReplacesItAndUninstallLeavesNothing) {
    ASSERT_EQ(wine.run({"msiexec", "/i", VELORINA_WINDOWS_MSI, "/qn"}).status, 0);
    for (const char* file : kInstalledFiles) EXPECT_TRUE(fs::exists(folder + "/" + file)) << file;
    EXPECT_EQ(msiMenuEntries(wine).size(), 1u) << "no Start-menu entry, or more than one";
    // Wine's msiexec may return a moment before the registry shows what it wrote.
    std::vector<Values> listed;
    ASSERT_TRUE(eventually([&] { return (listed = programsListed(wine)).size() == 1; }, 20s))
        << "Velorina is listed " << listed.size() << " times among the installed programs, not once";
    EXPECT_EQ(listed[0]["DisplayVersion"], "\"" VELORINA_PROJECT_VERSION "\"");
    EXPECT_EQ(listed[0]["Publisher"], "\"the Velorina authors\"");
    EXPECT_EQ(wine.run({folder + "/velorina.exe", "--version"}).out, "velorina " VELORINA_PROJECT_VERSION "\n");

    // A newer version finds the older by the upgrade code and takes its place.
    const std::string newer = newerMsi("99.0.0");
    ASSERT_FALSE(newer.empty()) << "wixl made no newer package";
    EXPECT_EQ(wine.run({"msiexec", "/i", newer, "/qn"}).status, 0);
    ASSERT_TRUE(eventually([&] {
        listed = programsListed(wine);
        return listed.size() == 1 && listed[0]["DisplayVersion"] == "\"99.0.0\"";
    }, 20s)) << "after the newer version, Velorina is listed " << listed.size() << " times, or not at 99.0.0";
    for (const char* file : kInstalledFiles) EXPECT_TRUE(fs::exists(folder + "/" + file)) << file;
    EXPECT_EQ(msiMenuEntries(wine).size(), 1u);

    EXPECT_EQ(wine.run({"msiexec", "/x", newer, "/qn"}).status, 0);
    std::remove(newer.c_str());
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_TRUE(msiMenuEntries(wine).empty());
    EXPECT_TRUE(eventually([&] { return programsListed(wine).empty(); }, 20s)) << "Velorina is still listed";
    expectNothingOfOursLeft();
}

// On a Windows older than 10 neither package installs anything.
TEST_F(WindowsInstaller, RefusedBeforeWindows10) {
    struct BackTo10 {
        const WinePrefix& wine;
        ~BackTo10() { wine.setWindowsVersion("win10"); }
    } backTo10{wine};
    wine.setWindowsVersion("win7");
    EXPECT_NE(wine.run({VELORINA_WINDOWS_SETUP, "/S"}).status, 0);
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_NE(wine.run({"msiexec", "/i", VELORINA_WINDOWS_MSI, "/qn"}).status, 0);
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_TRUE(programsListed(wine).empty());
    expectNothingOfOursLeft();
}

// The exit status of a process started with spawn, once it has ended, or nothing by the deadline.
std::optional<int> exitStatus(int pid, std::chrono::milliseconds deadline) {
    int status = 0;
    if (!eventually([&] { return waitpid(pid, &status, WNOHANG) == pid; }, deadline)) return std::nullopt;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Installing over an installed Velorina that is running: the installer waits for it to be closed, and only
// then replaces the older installation, which it removes first.
TEST_F(WindowsInstaller, InstallOverARunningCopyWaitsForItToCloseThenReplacesIt) {
    ASSERT_EQ(wine.run({VELORINA_WINDOWS_SETUP, "/S"}).status, 0);
    XSession x;
    wine.newSession();
    x.startCommand(wine.wine({folder + "/velorina.exe"}), wine.environment());
    const std::optional<Window> year = x.waitForWindow("Form1", 60s);
    ASSERT_TRUE(year) << "the installed program opened no window";

    std::vector<std::string> env = wine.environment();
    env.push_back("DISPLAY");
    int setup = spawn(wine.wine({VELORINA_WINDOWS_SETUP, "/S"}), env);
    EXPECT_FALSE(exitStatus(setup, 5s)) << "the installer went on while Velorina was running";
    EXPECT_TRUE(x.programRunning());
    x.closeWindow(*year);
    EXPECT_EQ(x.waitForExit(20s), 0) << "Velorina did not end as closed";
    EXPECT_EQ(exitStatus(setup, 120s), 0) << "the installer did not finish once Velorina was closed";
    stop(setup);

    for (const char* file : kInstalledFiles) EXPECT_TRUE(fs::exists(folder + "/" + file)) << file;
    EXPECT_EQ(programsListed(wine).size(), 1u);
    EXPECT_EQ(wine.run({folder + "/Uninstall.exe", "/S"}).status, 0);
    EXPECT_TRUE(eventually([&] { return !fs::exists(folder); }, 60s));
    expectNothingOfOursLeft();
}

// Run by hand, the installer speaks Italian, and with Velorina installed it asks before replacing anything: the
// first window is that question, which Escape answers with no, ending the installer.
TEST_F(WindowsInstaller, RunByHandItSpeaksItalianAndAsksBeforeReplacing) {
    {
        XSession x;
        wine.newSession();
        x.startCommand(wine.wine({VELORINA_WINDOWS_SETUP}), wine.environment());
        const auto wizard = x.waitForWindow("Installazione di Velorina", 60s);
        ASSERT_TRUE(wizard) << "no installer window titled in Italian";
    }
    ASSERT_EQ(wine.run({VELORINA_WINDOWS_SETUP, "/S"}).status, 0);
    {
        XSession x;
        wine.newSession();
        x.startCommand(wine.wine({VELORINA_WINDOWS_SETUP}), wine.environment());
        const auto question = x.waitForWindow("Installazione di Velorina", 60s);
        ASSERT_TRUE(question) << "no question titled in Italian";
        saveScreenshot(x, *question, "windows-installer-replace.png");
        // Under Wine the first window of a session may not have the keyboard yet: Escape until it ends.
        EXPECT_TRUE(x.waitFor([&] {
            x.activate(*question);
            x.key("Escape");
            return x.waitForExit(1s).has_value();
        }, 30s)) << "Escape did not end the installer: its first window was not the question";
    }
    for (const char* file : kInstalledFiles) EXPECT_TRUE(fs::exists(folder + "/" + file)) << file;
    EXPECT_EQ(programsListed(wine).size(), 1u);
    EXPECT_EQ(wine.run({folder + "/Uninstall.exe", "/S"}).status, 0);
    EXPECT_TRUE(eventually([&] { return !fs::exists(folder); }, 60s));
    expectNothingOfOursLeft();
}

}  // namespace
