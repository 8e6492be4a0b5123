// The program under a faked clock, with a font cache of the test's own: the
// caches that a start on the real clock made are not written again.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "file_stamps.h"
#include "year_window.h"

using namespace e2e;
namespace fs = std::filesystem;

namespace {

// A fontconfig configuration that finds the system's fonts and keeps their
// caches in a folder of its own, which goes with it.
class FontCacheOfItsOwn {
public:
    FontCacheOfItsOwn() {
        char pattern[] = "/tmp/velorina-fonts-XXXXXX";
        if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
        folder_ = pattern;
        std::ofstream(folder_ / "fonts.conf") << "<?xml version=\"1.0\"?>\n"
                                                 "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                                                 "<fontconfig>\n"
                                                 "  <dir>/usr/share/fonts</dir>\n"
                                                 "  <cachedir>" << cache().string() << "</cachedir>\n"
                                              << "</fontconfig>\n";
    }
    ~FontCacheOfItsOwn() { fs::remove_all(folder_); }
    FontCacheOfItsOwn(const FontCacheOfItsOwn&) = delete;
    FontCacheOfItsOwn& operator=(const FontCacheOfItsOwn&) = delete;

    fs::path cache() const { return folder_ / "cache"; }
    std::vector<std::string> environment() const { return {"FONTCONFIG_FILE=" + (folder_ / "fonts.conf").string()}; }

private:
    fs::path folder_;
};

void startAndClose(XSession& x, const std::string& faketime, const std::vector<std::string>& env) {
    const auto year = openYearWindow(x, faketime, env);
    ASSERT_TRUE(year);
    x.closeWindow(*year);
    EXPECT_EQ(x.waitForExit(), 0);
}

TEST(FakedClock, LeavesTheFontCachesAsTheyWere) {
    const FontCacheOfItsOwn fonts;
    XSession x;
    startAndClose(x, {}, fonts.environment());
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    const Stamps made = stampsUnder(fonts.cache());
    ASSERT_FALSE(made.empty()) << "the start on the real clock made no font cache in " << fonts.cache();

    // A clock that stands still, one that runs from just before midnight, and one forty times as fast.
    for (const char* faketime : {"2026-12-22 10:30:15", "@2026-12-22 23:59:58", "@2026-12-22 10:00:00 x40"}) {
        SCOPED_TRACE(faketime);
        startAndClose(x, faketime, fonts.environment());
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        EXPECT_EQ(differences(made, stampsUnder(fonts.cache())), std::vector<std::string>{});
    }
}

}  // namespace
