// Orca's own time from a key on the ring to its speech, read from its log:
// the real screen reader under Xvfb, as the end-to-end tests run it, and a
// program given on the command line, so that two builds can be set side by
// side. For each arrow key: from the moment Orca received it to the first
// thing it said after it.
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
    orca.mark();
    x.key("Tab");
    if (!x.waitFor([&] { return !orca.utterancesSinceMark().empty(); }, 30s)) return 1;
    // Each key waits for Orca to have said something after it.
    for (int i = 0; i < keys; ++i) {
        orca.mark();
        x.key(i % 2 ? "Left" : "Right");
        if (!x.waitFor([&] { return !orca.utterancesSinceMark().empty(); }, 30s)) {
            std::fprintf(stderr, "Orca said nothing after key %d\n", i + 1);
            return 1;
        }
        // What else it says for this key comes within the next moments; the
        // next key waits for the log to hold the key's release.
        orca.waitForLog("PROCESS ATSPI_KEY_RELEASED_EVENT", 5s);
    }
    stop(pid);

    const std::vector<OrcaKey> pressed = orca.keys();
    const std::vector<Utterance> said = orca.utterances();
    std::vector<double> delays;
    for (const OrcaKey& k : pressed) {
        if (k.name != "Right" && k.name != "Left") continue;
        const auto next = std::find_if(said.begin(), said.end(), [&](const Utterance& u) { return u.at >= k.at; });
        if (next != said.end()) delays.push_back(next->at - k.at);
    }
    if (delays.empty()) return 1;
    const auto [least, most] = std::minmax_element(delays.begin(), delays.end());
    std::printf("%s: %zu keys, Orca's key to speech median %.3f s, least %.3f s, most %.3f s\n", program.c_str(),
                delays.size(), median(delays), *least, *most);
    return 0;
}
