// A label of fixed size and its caption, measured on the label's pixels at
// the scale this run has (CTest runs these at 1, 1.5 and 2): with room to
// spare a caption keeps the design's size, whatever its alignment and however
// its first or last letter reaches out beyond its advance; one too wide is
// drawn smaller, whole, and clear of the border.

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "platform/form.h"
#include "platform/label.h"
#include "tests/support/ink.h"
#include "screen_fixture.h"

using namespace testing_support;
using velorina::Alignment;
using velorina::Border;
using velorina::Color;

namespace {

constexpr double kDesignPoints = 13.5;
constexpr velorina::FontDesign kFont{.family = "MS Sans Serif", .points = kDesignPoints};
constexpr velorina::FormDesign kForm{.caption = "didascalie", .innerWidth = 9000, .innerHeight = 3000,
                                     .backColor = Color(0xC0FFFF)};

const char* nameOf(Alignment a) { return a == Alignment::Left ? "left" : a == Alignment::Center ? "centre" : "right"; }

struct Shown {
    double points;
    std::optional<Ink> ink, whole;
    int insideLeft, insideRight;  // device pixels of the label that are not its border
};

// A label of the design on a form, shown, and what it shows.
Shown show(velorina::Form& form, const char* caption, double width, Alignment alignment, Border border) {
    const velorina::LabelDesign design{.caption = caption, .left = 300, .top = 300, .width = static_cast<float>(width),
                                       .height = 600, .backColor = Color(0xFFFFFF), .foreColor = Color(0x000000),
                                       .font = kFont, .alignment = alignment, .border = border};
    velorina::Label label(form, design);
    settle();
    QWidget* widget = widgetOf(label);
    const double dpr = widget->devicePixelRatioF();
    const QImage shot = grab(widget);
    // A border is one logical pixel.
    const int frame = border == Border::Single ? static_cast<int>(std::ceil(dpr)) : 0;
    const QRect inside = shot.rect().adjusted(frame, frame, -frame, -frame);
    return Shown{widget->font().pointSizeF(), inkIn(shot, inside),
                 freeInk(QString::fromUtf8(caption), widget->font(), dpr), inside.left(), inside.right()};
}

TEST(HighDpiLabels, WithRoomToSpareKeepsTheDesignsSizeWhateverItsAlignment) {
    velorina::Form form(kForm);
    form.show();
    settle();
    // "jolly" reaches out left of where it starts, "golf" right of where it
    // ends, in the stand-ins for the design's font.
    for (const char* caption : {"jolly", "golf", "ambo"})
        for (Alignment alignment : {Alignment::Left, Alignment::Center, Alignment::Right})
            for (Border border : {Border::None, Border::Single}) {
                SCOPED_TRACE(std::string(caption) + ", " + nameOf(alignment) +
                             (border == Border::Single ? ", with a border" : ""));
                const Shown s = show(form, caption, 3000, alignment, border);
                EXPECT_EQ(s.points, kDesignPoints) << "made smaller with room to spare";
                ASSERT_TRUE(s.ink && s.whole);
                EXPECT_NEAR(s.ink->width(), s.whole->width(), 1) << "cut";
            }
}

TEST(HighDpiLabels, TooWideIsDrawnSmallerWholeAndClearOfTheBorder) {
    velorina::Form form(kForm);
    form.show();
    settle();
    for (double width : {1200.0, 1500.0, 1815.0})
        for (Alignment alignment : {Alignment::Left, Alignment::Center, Alignment::Right}) {
            SCOPED_TRACE(std::to_string(width) + " twips, " + nameOf(alignment));
            const Shown s = show(form, "Scorri per visualizzare", width, alignment, Border::Single);
            EXPECT_LT(s.points, kDesignPoints);
            ASSERT_TRUE(s.ink && s.whole);
            EXPECT_NEAR(s.ink->width(), s.whole->width(), 1) << "cut";
            // Inside the border, the ink keeps a device pixel clear.
            EXPECT_GT(s.ink->left, s.insideLeft);
            EXPECT_LT(s.ink->right, s.insideRight);
        }
}

}  // namespace
