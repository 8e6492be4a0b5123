// While a modal box is up, a screen reader's presses and values reach no
// handler of the window behind it, as a mouse's clicks do not: the dial opens
// no second credit box, the button switches no screen, the scroll bar keeps
// its value and its disc, and a day is not shaded.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <set>

#include "clock_fixture.h"
#include "platform/services.h"
#include "screen_fixture.h"
#include "year_fixture.h"

using velorina::Int16;

namespace {

QAccessibleInterface* interfaceOf(QWidget* widget) { return QAccessible::queryAccessibleInterface(widget); }

void press(QAccessibleInterface* iface) {
    ASSERT_NE(iface, nullptr);
    ASSERT_NE(iface->actionInterface(), nullptr);
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// Inside the first box that opens, `act` runs once; the box is answered once
// `settled` holds, and every box that opens meanwhile is counted.
class InsideTheBox {
public:
    InsideTheBox(std::function<void()> act, std::function<bool()> settled)
        : act_(std::move(act)), settled_(std::move(settled)) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            boxes_.insert(box);
            if (!acted_) {
                acted_ = true;
                act_();
                // Posted after whatever the acts deferred: they have run when it does.
                QTimer::singleShot(0, [this] { deferredRan_ = true; });
                return;
            }
            if (deferredRan_ && settled_()) box->accept();
        });
        timer_.start();
    }
    std::size_t boxes() const { return boxes_.size(); }
    bool acted() const { return acted_; }

private:
    std::function<void()> act_;
    std::function<bool()> settled_;
    QTimer timer_;
    std::set<QMessageBox*> boxes_;
    bool acted_ = false, deferredRan_ = false;
};

// More presses of the dial than boxes that a stack holds one inside another
// in the sanitizer build.
constexpr int kPresses = 4000;

class ModalBoxClock : public clock_testing::ClockScreenTest {};

TEST_F(ModalBoxClock, AScreenReaderReachesNothingBehindTheCreditBox) {
    auto* button = static_cast<QPushButton*>(widgetOf(ui().Command1));
    {
        InsideTheBox inside(
            [&] {
                for (int i = 0; i < kPresses; ++i) press(interfaceOf(widgetOf(ui().PicLuna)));
                press(interfaceOf(button));
                QAccessibleValueInterface* value = interfaceOf(bar())->valueInterface();
                ASSERT_NE(value, nullptr);
                value->setCurrentValue(100);
            },
            // A button pressed by a screen reader shows itself down for a moment.
            [&] { return !button->isDown(); });
        press(interfaceOf(widgetOf(ui().PicLuna)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return inside.acted() && !QApplication::activeModalWidget(); }));

        EXPECT_EQ(inside.boxes(), 1u) << "a credit box opened inside the credit box";
        EXPECT_FALSE(yearScreenShown()) << "the button switched screens behind the box";
        ASSERT_TRUE(screen.loaded());
        EXPECT_EQ(ui().hScroll1.value(), Int16(45));
        EXPECT_EQ(bar()->value(), 45);
        expectDiscFor(45);
    }
    // With the box gone, the same presses and value do what they always do.
    QAccessibleValueInterface* value = interfaceOf(bar())->valueInterface();
    value->setCurrentValue(100);
    expectDiscFor(100);
    testing_support::BoxAnswerer boxes;
    press(interfaceOf(widgetOf(ui().PicLuna)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return boxes.seen().size() == 1; }));
}

class ModalBoxYear : public testing_support::YearFixture {};

TEST_F(ModalBoxYear, AScreenReadersPressOfADayShadesNothingBehindABox) {
    showScreen();
    QAccessibleInterface* day = velorina::detail::accessibleOf(ui().Image1[Int16(90)]);
    ASSERT_NE(day, nullptr);
    InsideTheBox inside([&] { press(day); }, [] { return true; });
    QTimer::singleShot(0, [] { velorina::messageBox("prova"); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return inside.acted() && !QApplication::activeModalWidget(); }));
    EXPECT_FALSE(day->state().checked) << "the day was shaded behind the box";

    press(day);
    EXPECT_TRUE(QTest::qWaitFor([&] { return day->state().checked; })) << "with no box, the press shades the day";
}

}  // namespace
