// The date labels follow the day: past midnight and after the clock is set
// while a screen is open. The clock screen's date is always today's; the year
// screen's follows while it still shows today, and leaves a day that the
// pointer named, or that the keys moved the ring to, as it is.

#include <gtest/gtest.h>

#include <QDate>
#include <QLocale>
#include <QTest>

#include "clock_fixture.h"
#include "form_p.h"
#include "screen_fixture.h"
#include "year_fixture.h"

using namespace testing_support;
using velorina::Date;
using velorina::TimeOfDay;

namespace {

constexpr Date kNewYearsEve{2027, 12, 31};
constexpr Date kNewYear{2028, 1, 1};
constexpr TimeOfDay kJustBeforeMidnight{23, 59, 59, 900};
constexpr TimeOfDay kJustAfterMidnight{0, 0, 0, 100};
// Long enough for a look at the date that comes every few seconds, on a busy machine.
constexpr int kWaitMs = 20000;

std::string longDateOf(Date d) {
    return QLocale::system().toString(QDate(d.year, d.month, d.day), QLocale::LongFormat).toStdString();
}

class ClockDateFollows : public ::testing::Test {
protected:
    void SetUp() override {
        screen.show();
        settle();
    }
    void TearDown() override {
        screen.unload();
        settle();
    }
    velorina::clock::Form2Controls& ui() { return *screen.ui(); }

    FixedDate date{kNewYearsEve};
    FixedTime time{kJustBeforeMidnight};
    PauseRecorder pauses;
    velorina::ScreenList screens;
    velorina::clock::ClockScreen screen{screens};
};

TEST_F(ClockDateFollows, PastMidnightAndAfterTheClockIsSet) {
    ASSERT_EQ(ui().Label4.caption(), longDateOf(kNewYearsEve));

    date.set(kNewYear);
    time.set(kJustAfterMidnight);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ui().Label4.caption() == longDateOf(kNewYear); }, kWaitMs))
        << "still " << ui().Label4.caption();
    EXPECT_EQ(ui().Label2[velorina::Int16(2)].caption(), "0") << "the readout and the date disagree";

    // Set by hand (or by the network) to another day: the readout and the date both follow.
    const Date spring{2028, 3, 20};
    date.set(spring);
    time.set({10, 15, 30});
    EXPECT_TRUE(QTest::qWaitFor([&] { return ui().Label4.caption() == longDateOf(spring); }, kWaitMs))
        << "still " << ui().Label4.caption();
    EXPECT_EQ(ui().Label2[velorina::Int16(2)].caption(), "30");
    EXPECT_EQ(pauses.count(), 2) << "the disc is drawn at load only";
}

class YearDateFollows : public YearFixture {
protected:
    void SetUp() override {
        showScreen();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    }
    void key(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }
    QWidget* ring() { return widgetOf(ui().Image1Focus); }
    void pastMidnight() {
        date.set(kNewYear);
        time.set(kJustAfterMidnight);
    }
    // Tab into the ring: it names its day in the date label.
    std::string ringDay() {
        key(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), ring());
        return ui().Label1.caption();
    }

    FixedDate date{kNewYearsEve};
    FixedTime time{kJustBeforeMidnight};
};

TEST_F(YearDateFollows, TodayAndTheRingsDayFollowMidnight) {
    ASSERT_EQ(ui().Label1.caption(), longDateOf(kNewYearsEve));
    pastMidnight();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ui().Label1.caption() == longDateOf(kNewYear); }, kWaitMs))
        << "still " << ui().Label1.caption();
    EXPECT_EQ(window()->windowTitle(), "Form1") << "nothing else changes";
    EXPECT_EQ(ringDay(), "1 gennaio");
}

TEST_F(YearDateFollows, AClockSetWhileOpenMovesToday) {
    const Date summer{2028, 7, 20};
    date.set(summer);
    time.set({9, 0, 0});
    EXPECT_TRUE(QTest::qWaitFor([&] { return ui().Label1.caption() == longDateOf(summer); }, kWaitMs))
        << "still " << ui().Label1.caption();
    EXPECT_EQ(ringDay(), "20 luglio");
}

// The look at the date is made at once here: what is checked is that it changes nothing.
TEST_F(YearDateFollows, APointedDayStays) {
    // The last day lies above all the others.
    const velorina::ImageBox& marker = ui().Image1[velorina::Int16(365)];
    moveTo(window(), velorina::detail::windowRect(marker).center());
    ASSERT_EQ(ui().Label1.caption(), "22 settembre");
    pastMidnight();
    velorina::detail::lookAtTheDate();
    EXPECT_EQ(ui().Label1.caption(), "22 settembre");
    EXPECT_EQ(window()->windowTitle(), "Velorina");
}

TEST_F(YearDateFollows, TheRingsDayMovedByTheKeysStays) {
    ASSERT_EQ(ringDay(), "31 dicembre");
    key(Qt::Key_Right);
    ASSERT_EQ(ui().Label1.caption(), "1 gennaio");
    key(Qt::Key_Right);
    pastMidnight();
    velorina::detail::lookAtTheDate();
    EXPECT_EQ(ui().Label1.caption(), "2 gennaio");
    key(Qt::Key_Backtab);
    EXPECT_EQ(ringDay(), "2 gennaio");
}

}  // namespace
