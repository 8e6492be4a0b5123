// The clock screen's long date in Label4, for every day of a year in Italian
// and in other locales, measured on the label's pixels at the scale this run
// has (CTest runs these at 1, 1.5 and 2): the whole text is drawn, centred,
// clear of the border, and the Italian dates in the design's size.

#include <gtest/gtest.h>

#include <QDate>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>

#include "clock_fixture.h"
#include "tests/support/ink.h"
#include "screen_fixture.h"

namespace {

using testing_support::freeInk;
using testing_support::Ink;
using testing_support::inkIn;

constexpr double kDesignPoints = 13.5;

class ClockDate : public clock_testing::ClockScreenTest,
                         public ::testing::WithParamInterface<const char*> {};

TEST_P(ClockDate, EveryLongDateOfAYearIsDrawnWholeInsideTheBorder) {
    const QLocale locale(QString::fromLatin1(GetParam()));
    const bool italian = locale.language() == QLocale::Italian;
    QWidget* label = widgetOf(ui().Label4);
    const double dpr = label->devicePixelRatioF();
    // The border is one logical pixel; inside it, ink keeps a device pixel clear.
    const int border = static_cast<int>(std::ceil(dpr));

    for (QDate day(2026, 1, 1); day.year() == 2026; day = day.addDays(1)) {
        const QString text = locale.toString(day, QLocale::LongFormat);
        ui().Label4.setCaption(text.toStdString());
        testing_support::settle();
        SCOPED_TRACE(text.toStdString());

        const QImage shot = testing_support::grab(label);
        const int mid = shot.height() / 2;
        ASSERT_NE(shot.pixel(0, mid), qRgb(255, 255, 255)) << "no border on the left";
        ASSERT_NE(shot.pixel(shot.width() - 1, mid), qRgb(255, 255, 255)) << "no border on the right";
        const QRect inside = shot.rect().adjusted(border, border, -border, -border);
        const std::optional<Ink> ink = inkIn(shot, inside);
        ASSERT_TRUE(ink) << "nothing drawn";
        EXPECT_GT(ink->left, inside.left());
        EXPECT_LT(ink->right, inside.right());
        EXPECT_GT(ink->top, inside.top());
        EXPECT_LT(ink->bottom, inside.bottom());
        // Nothing cut off: as wide as the same text drawn with nothing round it.
        const std::optional<Ink> whole = freeInk(text, label->font(), dpr);
        ASSERT_TRUE(whole);
        EXPECT_NEAR(ink->width(), whole->width(), 1);
        EXPECT_NEAR((ink->left + ink->right + 1) / 2.0, shot.width() / 2.0, 2 * dpr);

        if (italian) {
            EXPECT_EQ(label->font().pointSizeF(), kDesignPoints) << "an Italian date made smaller";
        } else if (label->font().pointSizeF() < kDesignPoints) {
            // Made smaller only as far as it has to be.
            EXPECT_GT(ink->width(), 0.85 * inside.width());
        }
        if (::testing::Test::HasFailure()) return;
    }
}

// Italian, the C locale, and two whose long dates are longer still.
INSTANTIATE_TEST_SUITE_P(HighDpiLocales, ClockDate, ::testing::Values("it_IT", "C", "de_DE", "pt_PT"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::erase(name, '_');
                             return name;
                         });

}  // namespace
