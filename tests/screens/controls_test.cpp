#include <gtest/gtest.h>

#include "platform/control_array.h"
#include "platform/error.h"
#include "platform/form.h"
#include "platform/image_box.h"
#include "platform/label.h"
#include "screen_fixture.h"

using namespace testing_support;
using velorina::Color;
using velorina::Int16;

namespace {

constexpr velorina::FormDesign kDesign{.caption = "controls", .innerWidth = 6000, .innerHeight = 4500,
                                       .backColor = Color(0xC0FFFF), .autoRedraw = true};
constexpr velorina::LabelDesign kLabel{.caption = "uno", .left = 300, .top = 300, .width = 1500, .height = 400,
                                       .autoSize = true};
constexpr velorina::ImageDesign kMarker{.picture = "page", .left = 3000, .top = 1500, .width = 120, .height = 480,
                                        .stretch = true, .visible = false};

TEST(Label, ChangeComesOnlyForANewTextAndBeforeTheSetterReturns) {
    velorina::Form form(kDesign);
    velorina::Label label(form, kLabel);
    std::vector<std::string> seen;
    label.onChange = [&] { seen.push_back(label.caption()); };
    label.setCaption("uno");
    EXPECT_TRUE(seen.empty());
    label.setCaption("due");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], "due");
    label.setCaption("due");
    EXPECT_EQ(seen.size(), 1u);
}

TEST(Label, AutoSizeKeepsTheCornerAndTakesTheTextsSize) {
    velorina::Form form(kDesign);
    velorina::Label label(form, kLabel);
    label.setCaption("una didascalia molto più lunga");
    EXPECT_EQ(label.left(), 300.0f);
    EXPECT_EQ(label.top(), 300.0f);
    EXPECT_EQ(label.width(), label.widget()->width() * 15.0f);
    EXPECT_GT(label.width(), 1500.0f);
}

TEST(Controls, PlacesAreKeptAsHandedAndRoundedOnlyOnScreen) {
    velorina::Form form(kDesign);
    velorina::ImageBox marker(form, kMarker);
    marker.setTop(2149.5f);
    marker.setLeft(10391.0f);
    EXPECT_EQ(marker.top(), 2149.5f);
    EXPECT_EQ(marker.left(), 10391.0f);
    EXPECT_EQ(marker.widget()->geometry(), QRect(693, 143, 8, 32));
}

TEST(ControlArray, LoadAddsAHiddenCopyThatSharesTheHandlers) {
    velorina::Form form(kDesign);
    form.show();
    settle();
    velorina::ControlArray<velorina::ImageBox> markers(form, {{0, kMarker}});
    std::vector<int> moved;
    markers.onMouseMove = [&](Int16 i, const velorina::MouseEvent&) { moved.push_back(i.value()); };
    markers.load(Int16(7));
    EXPECT_FALSE(markers[Int16(7)].visible());
    EXPECT_EQ(markers[Int16(7)].left(), 3000.0f);

    QWidget* window = windowOf(form);
    pointerTo(window, QPoint(201, 110));  // hidden: the form gets it
    EXPECT_TRUE(moved.empty());
    markers[Int16(7)].setVisible(true);
    pointerTo(window, QPoint(202, 111));
    EXPECT_EQ(moved, std::vector<int>{7});

    EXPECT_THROW(markers.load(Int16(7)), velorina::RuntimeError);
    EXPECT_THROW(markers[Int16(8)], velorina::RuntimeError);
}

TEST(Controls, MovesOverAControlNeverReachTheForm) {
    velorina::Form form(kDesign);
    velorina::Label label(form, kLabel);
    form.show();
    settle();
    int formMoves = 0;
    form.onMouseMove = [&](const velorina::MouseEvent& e) {
        ++formMoves;
        EXPECT_EQ(e.x, 3000.0f);
        EXPECT_EQ(e.y, 3000.0f);
    };
    const auto p = exposedPointOf(label);
    ASSERT_TRUE(p);
    pointerTo(windowOf(form), *p);
    EXPECT_EQ(formMoves, 0);
    pointerTo(windowOf(form), QPoint(200, 200));
    EXPECT_EQ(formMoves, 1);
}

}  // namespace
