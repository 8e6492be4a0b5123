// A key on the ring with the real screen reader, read from Orca's log: Orca
// under Xvfb as the end-to-end tests run it, and a program given on the
// command line (its words split at blanks), so that two builds, or the
// program and a bare list of Qt's or GTK's, can be set side by side. For each
// arrow key, from the moment Orca received it: to the program's focus event
// for the new day (the program's share, its accessibility on), and to the
// first thing Orca said of it; and the same for Tab into the list from the
// button before it.
//
//   velorina_orca_keys [PROGRAM] [KEYS]

#include <X11/keysym.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "orca_session.h"
#include "x_session.h"

using namespace e2e;

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

std::vector<std::string> words(const std::string& command) {
    std::istringstream in(command);
    std::vector<std::string> found;
    for (std::string w; in >> w;) found.push_back(w);
    return found;
}

// What Orca says last for a key on the ring is the day, by its month; for
// Tab into the list, the list's name comes first.
bool saidTheList(const std::string& text) { return text.find("Giorni dell'anno") != std::string::npos; }
bool saidADay(const std::string& text) {
    for (const char* month : {"settembre", "ottobre", "novembre", "dicembre", "gennaio", "febbraio", "marzo", "aprile",
                              "maggio", "giugno", "luglio", "agosto"})
        if (text.find(month) != std::string::npos) return true;
    return false;
}

// From each key of these names that Orca received to the first day it said after it.
std::vector<double> keyToDay(const std::vector<OrcaKey>& pressed, const std::vector<Utterance>& said,
                             const std::vector<std::string>& names, bool listToo = false) {
    std::vector<double> found;
    for (const OrcaKey& k : pressed) {
        if (std::find(names.begin(), names.end(), k.name) == names.end()) continue;
        const auto next = std::find_if(said.begin(), said.end(),
                                       [&](const Utterance& u) {
                                           return u.at >= k.at && (saidADay(u.text) || (listToo && saidTheList(u.text)));
                                       });
        if (next != said.end()) found.push_back(next->at - k.at);
    }
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string program = argc > 1 ? argv[1] : VELORINA_BINARY;
    const int keys = argc > 2 ? std::atoi(argv[2]) : 40;
    XSession x;
    OrcaSession orca(x);
    std::vector<std::string> env = {"DISPLAY=" + x.displayName(), "QT_QPA_PLATFORM=xcb", "LANG=it_IT.UTF-8",
                                    "LC_ALL=it_IT.UTF-8"};
    for (const std::string& e : orca.programEnvironment()) env.push_back(e);
    int pid = spawn(words(program), env);
    // The focused button, then Tab into the ring, whatever the build says of it.
    if (!orca.waitToSay({"Orologio 24 ore"}, 60s) || !x.waitForWindow("Form1")) {
        std::fprintf(stderr, "the window did not come up under Orca\n");
        return 1;
    }
    const auto spoke = [&] {
        for (const Utterance& u : orca.utterancesSinceMark())
            if (saidADay(u.text)) return true;
        return false;
    };
    const auto spokeOfTheList = [&] {
        for (const Utterance& u : orca.utterancesSinceMark())
            if (saidADay(u.text) || saidTheList(u.text)) return true;
        return false;
    };
    orca.mark();
    x.key("Tab");
    x.waitFor(spoke, 10s);  // a build whose ring Orca cannot find says nothing here
    // Each key waits for Orca to have said something of the program after it.
    for (int i = 0; i < keys; ++i) {
        orca.mark();
        x.key(i % 2 ? "Up" : "Down");
        if (!x.waitFor(spoke, 30s)) {
            std::fprintf(stderr, "Orca said nothing after key %d\n", i + 1);
            return 1;
        }
    }
    // Back to the button and into the list again, a few times, where
    // Shift+Tab leaves the list (GTK's list box takes it for a row key).
    for (int i = 0; i < std::max(3, keys / 8); ++i) {
        orca.mark();
        x.key("Tab", XK_Shift_L);
        if (!orca.waitToSay({"Orologio 24 ore"}, 5s)) break;
        orca.mark();
        x.key("Tab");
        // Qt's own list names no item on Tab, only itself.
        if (!x.waitFor(spoke, 5s) && !x.waitFor(spokeOfTheList, 30s)) {
            std::fprintf(stderr, "Orca said no day after Tab %d\n", i + 1);
            return 1;
        }
    }
    stop(pid);

    const std::vector<OrcaKey> pressed = orca.keys();
    const std::vector<Utterance> said = orca.utterances();
    // Qt sends a focus event of its own; GTK only the focused state.
    std::vector<double> focusEvents = orca.timesOf("EVENT MANAGER: focus: for");
    if (focusEvents.empty()) focusEvents = orca.timesOf("EVENT MANAGER: object:state-changed:focused for");
    const std::vector<double> toSpeech = keyToDay(pressed, said, {"Down", "Up"});
    const std::vector<double> tabToSpeech = keyToDay(pressed, said, {"Tab"}, true);
    std::vector<double> toFocus;
    for (const OrcaKey& k : pressed) {
        if (k.name != "Down" && k.name != "Up") continue;
        const auto focus = std::lower_bound(focusEvents.begin(), focusEvents.end(), k.at);
        if (focus != focusEvents.end()) toFocus.push_back(*focus - k.at);
    }
    if (toSpeech.empty() || toFocus.empty()) return 1;
    const auto [least, most] = std::minmax_element(toSpeech.begin(), toSpeech.end());
    std::printf("%s: %zu keys; key to the program's focus event median %.1f ms; key to Orca's speech median %.3f s "
                "(least %.3f s, most %.3f s); Tab into the list to its first speech median %.3f s (%zu Tabs)\n",
                program.c_str(), toSpeech.size(), median(toFocus) * 1000, median(toSpeech), *least, *most,
                median(tabToSpeech), tabToSpeech.size());
    return 0;
}
