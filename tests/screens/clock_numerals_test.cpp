// The 24 hour numerals inside the dial's picture box, found on the pixels of
// the grabbed window: each shows where its corner, worked out here from the
// design's numbers, puts it in the window, at the scale this run has (CTest
// runs these at 1, 1.5 and 2).

#include <gtest/gtest.h>

#include <QLabel>
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "clock_fixture.h"
#include "screen_fixture.h"

using namespace clock_testing;
using testing_support::grab;
using velorina::Int16;

namespace {

// PicLuna's place on the form and its border, in twips, and the ring the
// numerals stand on.
constexpr double kBoxLeft = 360, kBoxTop = 240;
constexpr double kBorder = 30;
constexpr double kRing = 2800;
constexpr double kStep = 6.283 / 24;

// The device pixels of `image` within `area` that differ from `without`.
std::optional<QRect> changedIn(const QImage& image, const QImage& without, const QRect& area) {
    std::optional<QRect> box;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (image.pixel(x, y) == without.pixel(x, y)) continue;
            const QRect p(x, y, 1, 1);
            box = box ? box->united(p) : p;
        }
    return box;
}

// Where a label of Qt's own, with the same font and text and nothing round
// it, puts its ink: device pixels from its top-left corner, at the scale of
// the screen the window is on.
QRect inkOfBareLabel(const QString& text, const QFont& font, QWidget* sameScreen) {
    QWidget window;
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.setScreen(sameScreen->screen());
    window.setAutoFillBackground(true);
    QPalette white = window.palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    window.setPalette(white);
    window.resize(200, 100);
    auto* label = new QLabel(text, &window);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->move(40, 30);
    label->adjustSize();
    window.show();
    const QImage without = [&] {
        label->hide();
        QImage image = grab(&window);
        label->show();
        return image;
    }();
    const QImage with = grab(&window);
    const double dpr = with.devicePixelRatio();
    const std::optional<QRect> ink = changedIn(with, without, with.rect());
    EXPECT_TRUE(ink) << "a bare label shows nothing of " << text.toStdString();
    return ink ? ink->translated(-static_cast<int>(std::lround(40 * dpr)), -static_cast<int>(std::lround(30 * dpr)))
               : QRect();
}

class HighDpiNumerals : public ClockScreenTest {};

TEST_F(HighDpiNumerals, EachNumeralShowsWhereTheDesignPutsItInTheWindow) {
    screen.timer1Timer();  // the hands away from where they were designed
    testing_support::settle();
    auto& numerals = ui().Label1;
    ASSERT_EQ(numerals.count(), 25u);

    const QImage shown = grab(window());
    for (int i = 1; i <= 24; ++i) numerals[Int16::from(i)].setVisible(false);
    const QImage bare = grab(window());
    for (int i = 1; i <= 24; ++i) numerals[Int16::from(i)].setVisible(true);
    const double dpr = shown.devicePixelRatio();
    ASSERT_EQ(dpr, window()->devicePixelRatioF());

    // Every numeral is placed as if it were the template's "12", from the
    // centre of the box's inner area.
    const double W = 7815 - 2 * kBorder, H = 7695 - 2 * kBorder;
    const float nw = numerals[0].width(), nh = numerals[0].height();
    const QPoint inner(testing_support::toPixel(kBoxLeft + kBorder), testing_support::toPixel(kBoxTop + kBorder));
    double a = 0;
    for (int i = 0; i < 24; ++i, a += kStep) {
        const std::string text = i == 0 ? "24" : std::to_string(i);
        SCOPED_TRACE("numeral " + text);
        const float left = static_cast<float>(std::floor(std::sin(a) * kRing) + (W / 2 - nw / 2));
        const float top = static_cast<float>((H / 2 - nh / 2) - std::floor(std::cos(a) * kRing));
        const QPoint corner = inner + QPoint(testing_support::toPixel(left), testing_support::toPixel(top));

        const QRect ink = inkOfBareLabel(QString::fromStdString(text), widgetOf(numerals[0])->font(), window());
        const QPoint deviceCorner(static_cast<int>(std::lround(corner.x() * dpr)),
                                  static_cast<int>(std::lround(corner.y() * dpr)));
        const QRect expected = ink.translated(deviceCorner);
        // Looked for well beyond where it should be, yet short of the next numeral.
        const int reach = static_cast<int>(std::lround(8 * dpr));
        const std::optional<QRect> found = changedIn(shown, bare, expected.adjusted(-reach, -reach, reach, reach));
        ASSERT_TRUE(found) << "nothing shows near " << corner.x() << ", " << corner.y();
        // At a scale between whole numbers a corner may fall between device
        // pixels, and the text moves by up to one of them.
        const int slack = dpr == std::floor(dpr) ? 0 : 1;
        EXPECT_NEAR(found->left(), expected.left(), slack);
        EXPECT_NEAR(found->top(), expected.top(), slack);
        EXPECT_NEAR(found->right(), expected.right(), slack);
        EXPECT_NEAR(found->bottom(), expected.bottom(), slack);
    }
}

}  // namespace
