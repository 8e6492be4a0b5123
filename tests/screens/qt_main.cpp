// The screen tests run inside one QApplication on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWindow>
#include <cstdlib>

#include "platform/application.h"

namespace {

// The screens speak Italian, and the tests read their dates and Qt's own texts
// in it, whatever locale the shell that runs them has. A run that is about a
// locale of its own (the long date in C, say) names it in VELORINA_TEST_LOCALE.
void setTheTestsLocale() {
    const char* named = std::getenv("VELORINA_TEST_LOCALE");
    const QByteArray locale = named && *named ? QByteArray(named) : QByteArray("it_IT.UTF-8");
    for (const char* category : {"LC_ALL", "LANG", "LC_TIME", "LC_MESSAGES"}) qputenv(category, locale);
    qunsetenv("LANGUAGE");
}

// Each test meets the pointer as a new user would: away from every window,
// with no button held. Qt takes a move to where the pointer already is for
// no move at all, so a test that pointed at the place where the one before
// it clicked would otherwise see nothing happen.
class PointerPutAway : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        QWindow scratch;
        scratch.setGeometry(0, 0, 1, 1);
        QTest::mouseMove(&scratch, QPoint(-10000, -10000));
    }
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    setTheTestsLocale();
    ::testing::InitGoogleTest(&argc, argv);
    // Death tests start the test binary afresh rather than fork a process with Qt in it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QApplication app(argc, argv);
    velorina::configureApplication();
    ::testing::UnitTest::GetInstance()->listeners().Append(new PointerPutAway);
    return RUN_ALL_TESTS();
}
