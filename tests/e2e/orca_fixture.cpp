/*
 * Starts the program under a running Orca, waits for its year window to be drawn, and turns Orca's
 * log into test results. SetUp sets a mark in that log before the program starts; says() sets a
 * new one before each key, and said() searches from whichever came last. TearDown turns Orca's
 * complaints into failures, then keeps the evidence if the test failed.
 */
#include "orca_fixture.h"

#include <fstream>
#include <sstream>

namespace e2e {

OrcaFixture::OrcaFixture(OrcaSetting s)
    : setting(s), x(s.screenWidth, s.screenHeight), orca(x, s.mouseReview, s.laptopLayout) {}

void OrcaFixture::SetUp() {
    // Must come before the program starts; programErrors() and keysLeaked() read this file back.
    x.sendProgramErrorsTo(orca.folder() + "/program-errors.txt");
    orca.mark();
    std::vector<std::string> env = orca.programEnvironment();
    if (setting.scale != 1) {
        std::ostringstream factor;
        factor << setting.scale;
        env.push_back("QT_SCALE_FACTOR=" + factor.str());
    }
    if (setting.scale == 1) {
        auto w = openYearWindow(x, kOrcaToday, env);
        ASSERT_TRUE(w) << "no year window, maximised and painted";
        year = *w;
        area = x.clientRect(year);
        return;
    }
    // Scaled, the "estate" label's orange lies as many times further in.
    x.startProgram(kOrcaToday, env);
    auto w = x.waitForWindow("Form1");
    ASSERT_TRUE(w);
    year = *w;
    // The maximised state alone is not enough: the client area must also have reached the work
    // area's width before it is stored.
    ASSERT_TRUE(x.waitFor([&] { return x.isMaximised(year) && x.clientRect(year).width == x.workArea().width; }));
    area = x.clientRect(year);
    // Truncated to an integer, so the pixel probed below fits whole scale factors only.
    const int s = static_cast<int>(setting.scale);
    ASSERT_TRUE(x.waitForPixel(area.x + s * (px(990) + 4), area.y + s * (px(955) + 4), 0xFF8000));
}

void OrcaFixture::TearDown() {
    // Comes before HasFailure(), so a complaint alone is enough to have the log kept.
    for (const std::string& line : orca.complaints()) ADD_FAILURE() << "Orca could not use an object: " << line;
    if (HasFailure()) {
        orca.keepLog();
        std::fprintf(stderr, "the program's standard error:\n%s\n", programErrors().c_str());
    }
}

::testing::AssertionResult OrcaFixture::says(const char* key, const std::vector<std::string>& texts, unsigned modifier) {
    // Marked before the key goes out, so the same words spoken earlier cannot satisfy the wait.
    orca.mark();
    if (modifier) x.key(key, modifier);
    else x.key(key);
    if (orca.waitToSay(texts)) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure() << "after " << key << " Orca did not say";
    for (const std::string& t : texts) failure << " \"" << t << "\"";
    return failure << "; it said:\n" << orca.saidSinceMark();
}

::testing::AssertionResult OrcaFixture::said(const std::vector<std::string>& texts) {
    if (orca.waitToSay(texts)) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure() << "Orca did not say";
    for (const std::string& t : texts) failure << " \"" << t << "\"";
    return failure << "; it said:\n" << orca.saidSinceMark();
}

std::string OrcaFixture::programErrors() const {
    // A file that cannot be opened reads as an empty string, which keysLeaked() counts as 0.
    std::ifstream in(orca.folder() + "/program-errors.txt");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int OrcaFixture::keysLeaked() const {
    const std::string errors = programErrors();
    int count = 0;
    for (auto at = errors.find("keyEventError"); at != std::string::npos; at = errors.find("keyEventError", at + 1)) ++count;
    return count;
}

}  // namespace e2e
