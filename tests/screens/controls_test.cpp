#include <gtest/gtest.h>

#include <QScreen>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/control_array.h"
#include "platform/core/error.h"
#include "platform/form.h"
#include "platform/image_box.h"
#include "platform/label.h"
#include "platform/line.h"
#include "platform/scroll_bar.h"
#include "screen_fixture.h"

using namespace testing_support;
using velorina::Color;
using velorina::Int16;

namespace {

constexpr velorina::FormDesign kDesign{.caption = "controls", .innerWidth = 6000, .innerHeight = 4500,
                                       .backColor = Color(0xC0FFFF)};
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
    EXPECT_EQ(label.width(), widgetOf(label)->width() * 15.0f);
    EXPECT_GT(label.width(), 1500.0f);
}

TEST(Controls, PlacesAreKeptAsHandedAndRoundedOnlyOnScreen) {
    velorina::Form form(kDesign);
    velorina::ImageBox marker(form, kMarker);
    marker.setTop(2149.5f);
    marker.setLeft(10391.0f);
    EXPECT_EQ(marker.top(), 2149.5f);
    EXPECT_EQ(marker.left(), 10391.0f);
    EXPECT_EQ(velorina::detail::windowRect(marker), QRect(693, 143, 8, 32));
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
    moveTo(window, QPoint(201, 110));  // hidden: the form gets it
    EXPECT_TRUE(moved.empty());
    markers[Int16(7)].setVisible(true);
    moveTo(window, QPoint(202, 111));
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
    moveTo(windowOf(form), *p);
    EXPECT_EQ(formMoves, 0);
    moveTo(windowOf(form), QPoint(200, 200));
    EXPECT_EQ(formMoves, 1);
}

// What the window shows, as the window system has it: only what was repainted
// has changed since the last frame.
QImage onScreen(QWidget* window) {
    return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// A wide hand swept round like a clock's, one end and then the other set in
// each step, sometimes hidden in the same step, must leave nothing behind: what
// the window shows after each frame is what a full repaint would show.
TEST(Line, AHandSweptRoundLeavesNothingBehindOnScreen) {
    velorina::Form form(kDesign);
    velorina::Line hand(form, velorina::LineDesign{.x1 = 3000, .y1 = 2250, .x2 = 3000, .y2 = 450,
                                                   .borderColor = Color(0x0000FF), .borderWidth = 5});
    form.show();
    settle();
    QWidget* window = windowOf(form);
    for (int step = 0; step < 60; ++step) {
        const double a = step * (2 * M_PI / 60);
        hand.setX2(static_cast<float>(3000 + std::sin(a) * 1800));
        hand.setY2(static_cast<float>(2250 - std::cos(a) * 1800));
        if (step % 7 == 3) hand.setVisible(false);
        settle();
        ASSERT_EQ(onScreen(window), grab(window)) << "after step " << step;
        if (!hand.visible()) hand.setVisible(true);
    }
}

// Pictures are painted by their window, yet answer the mouse as a control
// would: the last one made lies on top, a hidden one lets the pointer through,
// places are in the picture's own twips, and while a button is held every
// move goes to the picture that the press went to.
TEST(ImageBox, TakesThePointerAsAControlWould) {
    velorina::Form form(kDesign);
    form.show();
    settle();
    std::vector<std::string> seen;
    const auto log = [&](const char* what) {
        return [&seen, what](const velorina::MouseEvent& e) {
            seen.push_back(std::string(what) + " " + std::to_string(static_cast<int>(e.x)) + "," +
                           std::to_string(static_cast<int>(e.y)));
        };
    };
    velorina::ImageDesign under = kMarker, over = kMarker;
    under.visible = over.visible = true;
    over.left = kMarker.left + 60;  // half over the first one
    velorina::ImageBox first(form, under);
    velorina::ImageBox second(form, over);
    first.onMouseMove = log("first");
    first.onMouseDown = log("first down");
    second.onMouseMove = log("second");
    form.onMouseMove = log("form");
    QWidget* window = windowOf(form);
    ASSERT_EQ(velorina::detail::windowRect(first), QRect(200, 100, 8, 32));

    moveTo(window, QPoint(205, 110));  // where both lie
    second.setVisible(false);
    moveTo(window, QPoint(206, 111));
    second.setVisible(true);
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(201, 102));
    moveTo(window, QPoint(205, 110));
    moveTo(window, QPoint(260, 200));  // off both, the button still held
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(260, 200));
    moveTo(window, QPoint(261, 201));
    // The press comes after a move to its place, as from the window system.
    EXPECT_EQ(seen, (std::vector<std::string>{"second 15,150", "first 90,165", "first 15,30", "first down 15,30",
                                              "first 75,150", "first 900,1500", "form 3915,3015"}));
}

// A fault in the use of a control is the runtime error of its kind.
TEST(Controls, MisuseRaisesTheErrorOfItsKind) {
    velorina::Form form(kDesign);
    velorina::ControlArray<velorina::ImageBox> markers(form, {{0, kMarker}});
    velorina::ScrollBar bar(form, {.left = 0, .top = 0, .width = 255, .height = 1500, .min = 45, .max = 140, .value = 45});
    velorina::ImageDesign unknown = kMarker, unknownStretched = kMarker;
    unknown.picture = unknownStretched.picture = "cometa";
    unknown.stretch = false;
    const struct {
        const char* what;
        std::function<void()> misuse;
        int number;
    } cases[] = {
        {"an element loaded twice", [&] { markers.load(Int16(0)); }, 360},
        {"a value beyond Max", [&] { bar.setValue(Int16(141)); }, 380},
        {"a value below Min", [&] { bar.setValue(Int16(44)); }, 380},
        {"a picture the program lacks", [&] { velorina::ImageBox box(form, unknown); }, 481},
        {"the same, stretched", [&] { velorina::ImageBox box(form, unknownStretched); }, 481},
    };
    for (const auto& c : cases) {
        try {
            c.misuse();
            ADD_FAILURE() << c.what << " raised nothing";
        } catch (const velorina::RuntimeError& e) {
            EXPECT_EQ(e.number(), c.number) << c.what;
        }
    }
    EXPECT_EQ(bar.value(), Int16(45));
}

// The grab ends with the last button up, not at the next move: a second
// press where the first was released, with no move between, goes to the
// picture under the pointer. While another button is still held, the grab
// stays.
TEST(ImageBox, TheLastButtonUpEndsTheGrab) {
    velorina::Form form(kDesign);
    form.show();
    settle();
    std::vector<std::string> seen;
    velorina::ImageDesign left = kMarker, right = kMarker;
    left.visible = right.visible = true;
    right.left = kMarker.left + 600;
    velorina::ImageBox first(form, left);
    velorina::ImageBox second(form, right);
    first.onMouseDown = [&](const velorina::MouseEvent& e) { seen.push_back("first " + std::to_string(e.button.value())); };
    second.onMouseDown = [&](const velorina::MouseEvent& e) { seen.push_back("second " + std::to_string(e.button.value())); };
    first.onMouseMove = [&](const velorina::MouseEvent&) { seen.push_back("first move"); };
    second.onMouseMove = [&](const velorina::MouseEvent&) { seen.push_back("second move"); };
    QWindow* window = windowOf(form)->windowHandle();
    const QPoint onFirst = velorina::detail::windowRect(first).center();
    const QPoint onSecond = velorina::detail::windowRect(second).center();

    moveTo(windowOf(form), onFirst);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, onFirst);
    QTest::mousePress(window, Qt::RightButton, Qt::NoModifier, onFirst);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, onFirst);
    QTest::mouseEvent(QTest::MouseMove, window, Qt::NoButton, Qt::NoModifier, onSecond);
    QTest::mouseRelease(window, Qt::RightButton, Qt::NoModifier, onSecond);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, onSecond);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, onSecond);
    EXPECT_EQ(seen, (std::vector<std::string>{"first move", "first 1", "first 2", "first move", "second 1"}));
}

}  // namespace
