// Every caption of both screens is drawn at a size that can be read, in the
// fonts the system has or, where it has none for a letter or none at all, in
// the boxes that stand for missing letters. CTest runs these once more with a
// font configuration that holds no fonts.

#include <gtest/gtest.h>

#include <QDate>
#include <QImage>
#include <QLocale>
#include <QWidget>
#include <algorithm>
#include <map>
#include <string>

#include "clock_fixture.h"
#include "platform/label.h"
#include "screen_fixture.h"
#include "year_fixture.h"

using velorina::Int16;

namespace {

// Where a label's picture, inside its border, holds anything but its
// background, the colour most of the picture has; in logical pixels.
struct Ink {
    int rows = 0;
    int left = 0, right = -1;  // columns, inclusive
    int inside = 0;            // the width inside the border
};

Ink inkOf(const velorina::Label& label) {
    QWidget* widget = widgetOf(label);
    const QImage image = testing_support::grab(widget);
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
    const QRgb background =
        std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    const double dpr = widget->devicePixelRatioF();
    const int border = 2 * static_cast<int>(std::ceil(dpr));
    Ink ink{0, image.width(), -1, image.width() - 2 * border};
    for (int y = border; y < image.height() - border; ++y) {
        bool any = false;
        for (int x = border; x < image.width() - border; ++x)
            if (image.pixel(x, y) != background) {
                any = true;
                ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
            }
        ink.rows += any;
    }
    const auto logical = [dpr](int v) { return static_cast<int>(v / dpr); };
    return Ink{logical(ink.rows), logical(ink.left), logical(ink.right), logical(ink.inside)};
}
int inkRows(const velorina::Label& label) { return inkOf(label).rows; }

// A caption made smaller down to the floor of 1 pt draws on a row or two.
constexpr int kReadableRows = 3;

class CaptionsInk : public clock_testing::ClockScreenTest {};

TEST_F(CaptionsInk, EveryCaptionOfTheClockCanBeRead) {
    screen.timer1Timer();
    const struct {
        const velorina::Label* label;
        const char* name;
    } cases[] = {
        {&ui().Label2[Int16(0)], "hour"},    {&ui().Label2[Int16(1)], "minute"},  {&ui().Label2[Int16(2)], "second"},
        {&ui().Label3[Int16(0)], "ORE"},     {&ui().Label3[Int16(1)], "MINUTI"},  {&ui().Label3[Int16(2)], "SECONDI"},
        {&ui().Label4, "the date"},          {&ui().Label5, "INVERNO"},           {&ui().Label6, "ESTATE"},
    };
    for (const auto& c : cases) EXPECT_GE(inkRows(*c.label), kReadableRows) << c.name;
}

// The long date in scripts that the fonts here lack: every letter a box,
// and the date still drawn across its label, made smaller only so far.
TEST_F(CaptionsInk, ALongDateInAScriptTheFontsLackFillsItsLabel) {
    for (const char* name : {"ta_IN", "hi_IN", "ml_IN", "si_LK"}) {
        const QLocale locale{QString::fromLatin1(name)};
        for (int month = 1; month <= 12; ++month) {
            const QString text = locale.toString(QDate(2026, month, 28), QLocale::LongFormat);
            SCOPED_TRACE(text.toStdString());
            ui().Label4.setCaption(text.toStdString());
            testing_support::settle();
            const Ink ink = inkOf(ui().Label4);
            ASSERT_GE(ink.rows, kReadableRows);
            EXPECT_GE(ink.right - ink.left + 1, 0.7 * ink.inside);
        }
    }
}

class CaptionsInkYear : public testing_support::YearFixture {};

TEST_F(CaptionsInkYear, EveryCaptionOfTheYearCanBeRead) {
    showScreen();
    for (int i = 0; i < 4; ++i) EXPECT_GE(inkRows(ui().Label2[Int16::from(i)]), kReadableRows) << "season " << i;
    EXPECT_GE(inkRows(ui().Label1), kReadableRows) << "the date";
}

}  // namespace
