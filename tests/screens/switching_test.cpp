/*
 * Runs both screens together, switching with their own buttons and ending the program by closing a
 * window. ProgramFixture opens the year screen before each test and unloads both screens
 * afterwards, so unload() also meets screens that are not loaded. A switch unloads one screen and
 * loads the other, so windows and controls are looked up again after it instead of being kept.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QLocale>

#include "clock_fixture.h"
#include "program_fixture.h"
#include "screen_fixture.h"
#include "screens.h"

using namespace testing_support;
using velorina::Int16;
using velorina::Screen;

namespace {

// Both lookups dereference ui(), so the screen asked for must be loaded.
QWidget* yearWindow(velorina::Screens& s) { return windowOf(s.yearScreen().ui()->form); }
QWidget* clockWindow(velorina::Screens& s) { return windowOf(s.clockScreen().ui()->form); }

void clickYearButton(velorina::Screens& s) {
    QTest::mouseClick(widgetOf(s.yearScreen().ui()->Command1), Qt::LeftButton);
    settle();
}
void clickClockButton(velorina::Screens& s) {
    QTest::mouseClick(widgetOf(s.clockScreen().ui()->Command1), Qt::LeftButton);
    settle();
}

// Counts only what is visible; a hidden leftover shows up in the allWidgets() count of
// ManySwitchesLeaveNothingBehind instead.
int visibleWindows() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) ++n;
    return n;
}

class SwitchingTest : public ProgramFixture {};

TEST_F(SwitchingTest, EachButtonUnloadsItsScreenAndShowsTheOtherMaximised) {
    EXPECT_EQ(Screen::loadedScreens(), 1);
    clickYearButton(screens);
    EXPECT_FALSE(screens.yearScreen().loaded());
    ASSERT_TRUE(screens.clockScreen().loaded());
    EXPECT_EQ(clockWindow(screens)->windowTitle(), "Orologio 24 ore");
    EXPECT_TRUE(clockWindow(screens)->isMaximized());
    EXPECT_EQ(Screen::loadedScreens(), 1);
    EXPECT_EQ(visibleWindows(), 1);

    clickClockButton(screens);
    EXPECT_FALSE(screens.clockScreen().loaded());
    ASSERT_TRUE(screens.yearScreen().loaded());
    EXPECT_TRUE(yearWindow(screens)->isMaximized());
    EXPECT_EQ(visibleWindows(), 1);
}

TEST_F(SwitchingTest, ComingBackStartsTheYearScreenFromItsDesign) {
    auto* ui = screens.yearScreen().ui();
    const auto p = exposedPointOf(ui->Image1[Int16(90)]);
    ASSERT_TRUE(p);
    moveTo(yearWindow(screens), *p);
    clickAt(yearWindow(screens), *p);
    // Proves the screen has left its starting state; otherwise the checks after the round trip
    // would show nothing.
    ASSERT_EQ(yearWindow(screens)->windowTitle(), "Solstizio invernale");

    clickYearButton(screens);
    clickClockButton(screens);

    // The earlier pointer belonged to the controls that were unloaded, so it is fetched anew.
    ui = screens.yearScreen().ui();
    EXPECT_EQ(yearWindow(screens)->windowTitle(), "Form1");
    EXPECT_EQ(QString::fromStdString(ui->Label1.caption()),
              QLocale::system().toString(QDate::currentDate(), QLocale::LongFormat));
    // Indices 0 to 365.
    EXPECT_EQ(ui->Image1.count(), 366u);
    EXPECT_EQ(ui->Image1[Int16(90)].left(), 10391.0f);
    const QImage image = grab(yearWindow(screens));
    EXPECT_EQ(image.pixel(2, image.height() - 1), qRgb(255, 255, 192));  // no band
}

TEST_F(SwitchingTest, ManySwitchesLeaveNothingBehind) {
    clickYearButton(screens);
    clickClockButton(screens);
    // Taken after one full round trip, so widgets made once and then kept are already in the
    // count.
    const qsizetype widgetsAfterOneRoundTrip = QApplication::allWidgets().size();
    for (int i = 0; i < 25; ++i) {
        clickYearButton(screens);
        ASSERT_EQ(Screen::loadedScreens(), 1);
        clickClockButton(screens);
        ASSERT_EQ(Screen::loadedScreens(), 1);
    }
    EXPECT_EQ(QApplication::allWidgets().size(), widgetsAfterOneRoundTrip);
    EXPECT_EQ(screens.yearScreen().ui()->Image1.count(), 366u);
    EXPECT_EQ(visibleWindows(), 1);
}

TEST_F(SwitchingTest, ASwitchFromARestoredWindowStillOpensMaximised) {
    yearWindow(screens)->showNormal();
    settle();
    // Without this the last check could pass merely because the window had never left the
    // maximised state.
    ASSERT_FALSE(yearWindow(screens)->isMaximized());
    clickYearButton(screens);
    EXPECT_TRUE(clockWindow(screens)->isMaximized());
}

TEST_F(SwitchingTest, ClosingTheYearWindowEndsTheProgram) {
    // Queued first because exec() blocks; the close then runs inside the loop, and exec() returns
    // only if closing the window ends it.
    QTimer::singleShot(0, [this] { yearWindow(screens)->close(); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_EQ(Screen::loadedScreens(), 0);
}

TEST_F(SwitchingTest, ClosingTheClockWindowEndsTheProgramWithoutGoingBack) {
    clickYearButton(screens);
    QTimer::singleShot(0, [this] { clockWindow(screens)->close(); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_EQ(Screen::loadedScreens(), 0);
    // Closing must not act like the button, which would load the year screen.
    EXPECT_FALSE(screens.yearScreen().loaded());
}

// The credit box runs an event loop of its own, and a click that was already
// on its way may leave the clock screen while the box is open (under X, the
// button's click right behind the one on the box's OK). The box goes with
// the clock's window, and what called it comes back safely.
TEST_F(SwitchingTest, LeavingTheClockWhileItsCreditBoxIsOpen) {
    clickYearButton(screens);
    clock_testing::BoxAnswerer boxes;  // should the box outlive its window
    bool leftWithTheBoxOpen = false;
    // Must be queued before the dial is clicked, since that click does not return while the box is
    // open; the timer fires in the box's own loop.
    QTimer::singleShot(0, [&] {
        // Read before the button is clicked, as the click takes the box away.
        leftWithTheBoxOpen = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr;
        QTest::mouseClick(widgetOf(screens.clockScreen().ui()->Command1), Qt::LeftButton);
        // Carries out pending deleteLater() calls here, with the box's loop still on the stack, so
        // the code that opened the box returns after its window is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    // Straight to the dial: the window is gone when the click returns.
    QTest::mouseClick(widgetOf(screens.clockScreen().ui()->PicLuna), Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
    settle();
    EXPECT_TRUE(leftWithTheBoxOpen);
    // An empty list means the box closed with its window and not because the answerer dealt with
    // it.
    EXPECT_TRUE(boxes.seen().empty()) << "the box stayed open after its window went";
    EXPECT_FALSE(screens.clockScreen().loaded());
    ASSERT_TRUE(screens.yearScreen().loaded());
    EXPECT_EQ(visibleWindows(), 1);
}

}  // namespace
