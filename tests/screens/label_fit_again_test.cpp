// A label of fixed size fits each caption once and remembers the size: a
// caption shown again gets the size it was fitted at, and a label whose room
// changes fits its caption anew, as a new label of that size would.

#include <gtest/gtest.h>

#include <QWidget>
#include <memory>

#include "platform/form.h"
#include "platform/label.h"
#include "screen_fixture.h"

using namespace testing_support;
using velorina::Color;

namespace {

constexpr velorina::FontDesign kFont{.family = "MS Sans Serif", .points = 13.5};
constexpr velorina::FormDesign kForm{.caption = "di nuovo", .innerWidth = 9000, .innerHeight = 3000,
                                     .backColor = Color(0xC0FFFF)};
constexpr const char* kLong = "Scorri per visualizzare";

std::unique_ptr<velorina::Label> labelOf(velorina::Form& form, const char* caption, float width) {
    auto label = std::make_unique<velorina::Label>(
        form, velorina::LabelDesign{.caption = caption, .left = 300, .top = 300, .width = width, .height = 600,
                                    .backColor = Color(0xFFFFFF), .foreColor = Color(0x000000), .font = kFont});
    settle();
    return label;
}

double pointsOf(const velorina::Label& label) { return widgetOf(label)->font().pointSizeF(); }

TEST(LabelFit, ACaptionShownAgainTakesTheSizeItFittedAtAndNewRoomFitsItAnew) {
    velorina::Form form(kForm);
    form.show();
    settle();
    auto label = labelOf(form, kLong, 1500);
    const double narrow = pointsOf(*label);
    ASSERT_LT(narrow, kFont.points) << "the caption fits 1500 twips at the design's size";

    label->setCaption("ambo");
    settle();
    EXPECT_EQ(pointsOf(*label), kFont.points);
    label->setCaption(kLong);
    settle();
    EXPECT_EQ(pointsOf(*label), narrow);

    // Three times as wide, as a new label of that width fits it.
    QWidget* widget = widgetOf(*label);
    widget->resize(widget->width() * 3, widget->height());
    settle();
    const auto wide = labelOf(form, kLong, 4500);
    ASSERT_GT(pointsOf(*wide), narrow);
    EXPECT_EQ(pointsOf(*label), pointsOf(*wide));
    // And back to the first width.
    widget->resize(widget->width() / 3, widget->height());
    settle();
    EXPECT_EQ(pointsOf(*label), narrow);
}

}  // namespace
