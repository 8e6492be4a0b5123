// What a screen reader finds at a point of the screen: the day or the dial
// under it, and nothing at all, never a fault, at any point it may name, the
// ends of int included.

#include <gtest/gtest.h>

#include <QAccessible>
#include <climits>

#include "clock_fixture.h"
#include "screen_fixture.h"
#include "year_fixture.h"

using namespace testing_support;
using velorina::Int16;

namespace {

const QPoint kFarPoints[] = {{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, 0},      {0, INT_MIN},
                             {INT_MAX, 0},       {0, INT_MAX},       {INT_MIN, INT_MAX}, {-1, -1}};

QAccessibleInterface* at(QWidget* widget, QPoint p) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    EXPECT_NE(iface, nullptr);
    return iface ? iface->childAt(p.x(), p.y()) : nullptr;
}

// The middle of a widget's part in screen pixels, as a screen reader names it.
QPoint middleOnScreen(QWidget* widget, QRect part) {
    const double dpr = widget->devicePixelRatioF();
    const QPoint global = widget->mapToGlobal(part.center());
    return QPoint(static_cast<int>(global.x() * dpr), static_cast<int>(global.y() * dpr));
}

class YearHit : public YearFixture {};

TEST_F(YearHit, ADayUnderItsPointAndNothingFarOff) {
    showScreen();
    const velorina::ImageBox& last = ui().Image1[Int16(365)];
    QAccessibleInterface* day = at(window(), middleOnScreen(window(), velorina::detail::windowRect(last)));
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->text(QAccessible::Name), QStringLiteral("22 settembre"));
    for (QPoint p : kFarPoints) {
        SCOPED_TRACE(testing::Message() << p.x() << ", " << p.y());
        EXPECT_EQ(at(window(), p), nullptr);
    }
}

class ClockHit : public clock_testing::ClockScreenTest {};

TEST_F(ClockHit, TheDialsPicturesAndNothingFarOff) {
    QWidget* dial = widgetOf(ui().PicLuna);
    for (QPoint p : kFarPoints) {
        SCOPED_TRACE(testing::Message() << p.x() << ", " << p.y());
        EXPECT_EQ(at(dial, p), nullptr);
        EXPECT_EQ(at(window(), p), nullptr);
    }
    // Inside the dial, the point still finds what lies there.
    EXPECT_EQ(at(window(), middleOnScreen(window(), dial->geometry())), QAccessible::queryAccessibleInterface(dial));
}

}  // namespace
