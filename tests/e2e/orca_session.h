#pragma once

// The real screen reader for end-to-end tests: Orca in Italian, on a session
// bus of the test's own with at-spi2-core's accessibility bus and registry,
// speaking through a speech-dispatcher of its own whose sound goes nowhere.
// What Orca says is read from its debug log, line by line as it writes it.
// Everything lives in a folder of the test's own, removed at the end; Orca's
// settings never touch the user's.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "x_session.h"

namespace e2e {

using namespace std::chrono_literals;

// One thing Orca said, with the time of day it says it in its log.
struct Utterance {
    double at = 0;  // seconds since midnight, Orca's clock (UTC)
    std::string text;
};

// A key as Orca received it, from its log.
struct OrcaKey {
    double at = 0;  // seconds since midnight (UTC)
    std::string name;
};

class OrcaSession {
public:
    // Waits for any other Orca test on the machine to end, then starts the
    // buses, speech and Orca on the display of x and waits until Orca listens.
    // With mouse review on, Orca speaks what the pointer moves onto, as a
    // pupil who sees a little switches it on in Orca's settings. In the
    // laptop layout Orca's modifier is Caps Lock and its commands lie on the
    // letters and Enter, for a keyboard without a keypad.
    explicit OrcaSession(const XSession& x, bool mouseReview = false, bool laptopLayout = false);
    ~OrcaSession();
    OrcaSession(const OrcaSession&) = delete;
    OrcaSession& operator=(const OrcaSession&) = delete;

    // What a program needs in its environment to meet this Orca: the session
    // bus, the runtime folder and the Italian locale; and accessibility left
    // to the screen reader, not forced on.
    std::vector<std::string> programEnvironment() const;

    // From here on is what the next step makes Orca say.
    void mark();
    // Waits until Orca has said each of these texts since the mark, in this
    // order (each within one utterance, or across the ones that follow it).
    bool waitToSay(const std::vector<std::string>& texts, std::chrono::milliseconds deadline = 60s);
    // Everything said since the mark, one utterance a line, for a failure message.
    std::string saidSinceMark();
    std::vector<Utterance> utterancesSinceMark();
    // Whether Orca said this text since the mark; only once waitToSay has
    // seen what follows it.
    bool saidSinceMark(const std::string& text);

    // Log lines where Orca could not use what a program gave it: a focused
    // object that is already dead, a text to speak that is no text, an event
    // from an object that is gone, an object that cannot say where it is.
    std::vector<std::string> complaints();
    // The keys Orca received and what it said, in the log's order.
    std::vector<OrcaKey> keys();
    std::vector<Utterance> utterances();
    // When the log's lines with this text were written (seconds since midnight, UTC).
    std::vector<double> timesOf(const std::string& text);

    // Waits until Orca has finished the event or key it last spoke for
    // since the mark: a line that ends its processing follows that speech.
    bool waitUntilDoneSpeaking(std::chrono::milliseconds deadline = 30s);
    // The log's lines since the mark.
    std::vector<std::string> linesSinceMark();
    // Waits until the log holds a line with this text since the mark.
    bool waitForLog(const std::string& text, std::chrono::milliseconds deadline = 30s);
    const std::string& logPath() const { return log_; }
    // Leaves the log where it is when the session ends, for whoever looks
    // into a failure.
    void keepLog() { keepLog_ = true; }
    std::string folder() const { return dir_; }
    // The session bus that the program and Orca share.
    const std::string& busAddress() const { return busAddress_; }

private:
    void readLog();
    // What Orca said from a line of its log on.
    std::vector<Utterance> utterancesFrom(std::size_t firstLine);
    void startBus();
    void startAccessibilityBus();
    void startSpeech();
    void startOrca();
    std::vector<std::string> environment() const;

    const XSession& x_;
    bool mouseReview_ = false;
    bool laptopLayout_ = false;
    int lock_ = -1;
    std::string dir_, log_, busAddress_;
    int bus_ = -1, launcher_ = -1, registry_ = -1, speech_ = -1, orca_ = -1;
    // The log as read so far, whole lines, and a line not yet ended.
    std::vector<std::string> lines_;
    std::string partial_;
    long offset_ = 0;
    bool keepLog_ = false;
    std::size_t markLine_ = 0;
};

}  // namespace e2e
