// A key on the ring with the real screen reader, read from Orca's log: Orca
// under Xvfb as the end-to-end tests run it, and a program given on the
// command line, so that two builds can be set side by side. For each arrow
// key, from the moment Orca received it: to the program's focus event for
// the new day (the program's share, its accessibility on), and to the first
// thing Orca said of it.
//
//   velorina_orca_keys [PROGRAM] [KEYS]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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

}  // namespace

int main(int argc, char** argv) {
    const std::string program = argc > 1 ? argv[1] : VELORINA_BINARY;
    const int keys = argc > 2 ? std::atoi(argv[2]) : 40;
    XSession x;
    OrcaSession orca(x);
    std::vector<std::string> env = {"DISPLAY=" + x.displayName(), "QT_QPA_PLATFORM=xcb", "LANG=it_IT.UTF-8",
                                    "LC_ALL=it_IT.UTF-8"};
    for (const std::string& e : orca.programEnvironment()) env.push_back(e);
    int pid = spawn({program}, env);
    // The focused button, then Tab into the ring, whatever the build says of it.
    if (!orca.waitToSay({"Orologio 24 ore pulsante"}, 60s) || !x.waitForWindow("Form1")) {
        std::fprintf(stderr, "the year window did not come up under Orca\n");
        return 1;
    }
    // What Orca says last for a key on the ring is the day, by its month.
    const auto saidADay = [](const std::string& text) {
        for (const char* month : {"settembre", "ottobre", "novembre", "dicembre", "gennaio", "febbraio", "marzo",
                                  "aprile", "maggio", "giugno", "luglio", "agosto"})
            if (text.find(month) != std::string::npos) return true;
        return false;
    };
    const auto spoke = [&] {
        for (const Utterance& u : orca.utterancesSinceMark())
            if (saidADay(u.text)) return true;
        return false;
    };
    orca.mark();
    x.key("Tab");
    x.waitFor(spoke, 10s);  // a build whose ring Orca cannot find says nothing here
    // Each key waits for Orca to have said something of the program after it.
    for (int i = 0; i < keys; ++i) {
        orca.mark();
        x.key(i % 2 ? "Left" : "Right");
        if (!x.waitFor(spoke, 30s)) {
            std::fprintf(stderr, "Orca said nothing after key %d\n", i + 1);
            return 1;
        }
    }
    stop(pid);

    const std::vector<OrcaKey> pressed = orca.keys();
    const std::vector<Utterance> said = orca.utterances();
    const std::vector<double> focusEvents = orca.timesOf("EVENT MANAGER: focus: for");
    std::vector<double> toSpeech, toFocus;
    for (const OrcaKey& k : pressed) {
        if (k.name != "Right" && k.name != "Left") continue;
        const auto next = std::find_if(said.begin(), said.end(), [&](const Utterance& u) {
            return u.at >= k.at && saidADay(u.text);
        });
        if (next != said.end()) toSpeech.push_back(next->at - k.at);
        const auto focus = std::lower_bound(focusEvents.begin(), focusEvents.end(), k.at);
        if (focus != focusEvents.end()) toFocus.push_back(*focus - k.at);
    }
    if (toSpeech.empty() || toFocus.empty()) return 1;
    const auto [least, most] = std::minmax_element(toSpeech.begin(), toSpeech.end());
    std::printf("%s: %zu keys; key to the program's focus event median %.1f ms; key to Orca's speech median %.3f s "
                "(least %.3f s, most %.3f s)\n",
                program.c_str(), toSpeech.size(), median(toFocus) * 1000, median(toSpeech), *least, *most);
    return 0;
}
