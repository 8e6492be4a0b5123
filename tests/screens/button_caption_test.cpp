// The switching buttons' captions are drawn whole, in whatever fonts the
// system has: smaller where the design's size would be cut, as a label's
// caption is, and at the design's size where it fits. CTest runs these once
// more with only the DejaVu fonts and once with one monospace bold font.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include "clock_fixture.h"
#include "tests/support/ink.h"
#include "screen_fixture.h"
#include "year_fixture.h"

namespace {

// The columns of a button's picture within its contents that hold the
// caption's dark ink on the light face, in device pixels.
std::optional<testing_support::Ink> captionInk(QPushButton* button, const QImage& image) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const double dpr = button->devicePixelRatioF();
    const QRect logical = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    const QRect room(static_cast<int>(logical.left() * dpr), static_cast<int>(logical.top() * dpr),
                     static_cast<int>(logical.width() * dpr), static_cast<int>(logical.height() * dpr));
    const auto ink = testing_support::inkIn(image, room, testing_support::InkShade::Dark);
    // Nothing drawn at the very edges of the contents: a cut caption runs into them.
    if (ink) {
        EXPECT_TRUE(ink->left > room.left() && ink->right < room.right()) << "the caption reaches the edge";
    }
    return ink;
}

void expectWhole(QPushButton* button) {
    SCOPED_TRACE(button->text().toStdString());
    // The keyboard's frame, which a key pressed in an earlier test may show, is no part of the caption.
    button->clearFocus();
    testing_support::settle();
    const QImage shot = testing_support::grab(button);
    const auto ink = captionInk(button, shot);
    ASSERT_TRUE(ink) << "nothing drawn";
    // The same dark ink of the caption drawn freely, with nothing to cut it.
    const auto whole = testing_support::freeInk(button->text(), button->font(), button->devicePixelRatioF(),
                                                testing_support::InkShade::Dark);
    ASSERT_TRUE(whole);
    EXPECT_NEAR(ink->width(), whole->width(), 1) << "the caption is cut";
    // In the fonts the design was fitted with, the design's size.
    if (qEnvironmentVariableIsEmpty("FONTCONFIG_FILE")) {
        EXPECT_EQ(button->font().pointSizeF(), QApplication::font().pointSizeF()) << "made smaller where it fits";
    }
}

class ButtonCaptionYear : public testing_support::YearFixture {};

TEST_F(ButtonCaptionYear, OrologioIsDrawnWhole) {
    showScreen();
    expectWhole(static_cast<QPushButton*>(widgetOf(ui().Command1)));
}

class ButtonCaptionClock : public clock_testing::ClockScreenTest {};

TEST_F(ButtonCaptionClock, PrecedenteIsDrawnWhole) { expectWhole(static_cast<QPushButton*>(widgetOf(ui().Command1))); }

}  // namespace
