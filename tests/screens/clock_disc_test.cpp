/*
 * Draws the phase disc into a real picture box and checks it by its pixels: how much is lit and
 * where, how degrees are rounded, the outline, the pause before drawing and the drawing settings
 * left behind. The tests share one fixture, whose box keeps its picture and settings from one
 * drawing to the next within a test. drawFresh() therefore clears the picture first, while draw()
 * paints over what is there, which is how the tests see what a drawing leaves untouched.
 */
#include "clock/draw_phase_disc.h"
#include "clock_fixture.h"
#include "platform/form.h"
#include "platform/picture_box.h"

using namespace clock_testing;
using velorina::Color;
using velorina::clock::DrawPhaseDisc;

namespace {

// A picture box 9000 x 6750 twips inside: 600 x 450 pixels, so the disc of
// radius W/3 is 200 pixels and H differs from W.
class ClockPhaseDiscTest : public ::testing::Test {
protected:
    QImage draw(double degrees) {
        DrawPhaseDisc(box, W / 2, H / 2, degrees, W / 3);
        return drawingOf(box);
    }
    QImage drawFresh(double degrees) {
        box.cls();
        return draw(degrees);
    }
    DiscProbe probe(const QImage& image) const { return DiscProbe(image, W / 2, H / 2, W / 3); }

    velorina::Form form{velorina::FormDesign{.caption = "disco", .innerWidth = 9600, .innerHeight = 7200}};
    // The 60 twips beyond the inner size in each direction, 4 pixels, go to the border.
    velorina::PictureBox box{form, {.left = 0, .top = 0, .width = 9060, .height = 6810, .backColor = Color(0xFFFFFF)}};
    // Read from the box, so these must stay declared after it: members are initialised in the
    // order of declaration.
    const double W = box.scaleWidth(), H = box.scaleHeight();
    PauseRecorder pauses;
};

TEST_F(ClockPhaseDiscTest, TheBoxIsWiderThanHigh) {
    EXPECT_EQ(W, 9000);
    EXPECT_EQ(H, 6750);
}

struct Sample {
    double fx, fy;  // in radii from the centre, y downwards
    bool lit;
};

struct Row {
    int d;
    double share;
    std::vector<Sample> samples;
};

class ClockDiscRows : public ClockPhaseDiscTest, public ::testing::WithParamInterface<Row> {};

TEST_P(ClockDiscRows, LitShareAndWhereTheLightIs) {
    const Row& row = GetParam();
    const QImage image = drawFresh(row.d);
    const DiscProbe disc = probe(image);
    const DiscProbe::Count count = disc.inside();
    EXPECT_EQ(count.other, 0) << "only the two colours inside the outline";
    EXPECT_NEAR(count.litShare(), row.share, 0.01);
    EXPECT_EQ(disc.strayPixels(row.d), 0);
    for (const Sample& s : row.samples)
        EXPECT_EQ(disc.at(s.fx, s.fy), s.lit ? kLight : kDark) << s.fx << ", " << s.fy;
}

// The share is d / 180 up to 180 and (360 - d) / 180 beyond: 225 gives 135 / 180 = 0.75. Light
// rises from the bottom until the disc is full, then withdraws to the right. Samples lie on both
// sides of the edge: at 45 it is half a radius below the centre, so 0.8 is lit and 0.3 dark.
INSTANTIATE_TEST_SUITE_P(
    Multiples, ClockDiscRows,
    ::testing::Values(Row{0, 0, {{0, 0.5, false}, {0, -0.5, false}, {0.5, 0, false}}},
                      Row{45, 0.25, {{0, 0.8, true}, {0, 0.3, false}, {0, -0.5, false}}},
                      Row{90, 0.5, {{0, 0.5, true}, {0, -0.5, false}, {0.8, 0.05, true}, {0.8, -0.05, false}}},
                      Row{135, 0.75, {{0, 0.5, true}, {0, -0.3, true}, {0, -0.8, false}}},
                      Row{180, 1, {{0, 0.5, true}, {0, -0.5, true}, {-0.5, 0, true}}},
                      Row{225, 0.75, {{0.5, 0, true}, {-0.3, 0, true}, {-0.8, 0, false}}},
                      Row{270, 0.5, {{0.5, 0, true}, {-0.5, 0, false}, {0.05, 0.8, true}, {-0.05, 0.8, false}}},
                      Row{315, 0.25, {{0.8, 0, true}, {0.3, 0, false}, {-0.5, 0, false}}}));

TEST_F(ClockPhaseDiscTest, EllipseHalfHeightFollowsTheRoundedDegrees) {
    // Case 1: the dark ellipse reaches R * (1 - d/90) below the centre.
    for (const auto& [degrees, d] : {std::pair{44.5, 44}, {45.0, 45}, {45.5, 46}}) {
        const QImage image = drawFresh(degrees);
        // Halves go to the even number, so 44.5 draws as 44 and 45.5 as 46. The edges are then
        // 102.2, 100 and 97.8 pixels down; steps of 2.2 against a tolerance of 1.5 tell a wrong
        // rounding from the right one.
        const double expected = 200 * (1 - d / 90.0);
        EXPECT_NEAR(probe(image).edgeAlongColumn(1), expected, 1.5) << degrees;
    }
}

// The unequal pairs show that one degree does change the picture, without which the equal ones
// would prove nothing.
TEST_F(ClockPhaseDiscTest, RoundedDegreesDrawAsTheirWholeNumber) {
    EXPECT_EQ(drawFresh(359.5), drawFresh(0));
    EXPECT_EQ(drawFresh(360), drawFresh(0));
    EXPECT_EQ(drawFresh(44.5), drawFresh(44));
    EXPECT_NE(drawFresh(44.5), drawFresh(45));
    EXPECT_EQ(drawFresh(45.5), drawFresh(46));
    const QImage ninety = drawFresh(90);
    EXPECT_EQ(drawFresh(89.5), ninety);
    EXPECT_NE(drawFresh(89), ninety);
    // 89.5 is case 2: lit right from the horizontal diameter downwards.
    EXPECT_EQ(probe(ninety).atPixels(0, 2), kLight);
}

TEST_F(ClockPhaseDiscTest, OutlineIsBlackOnePixelDrawnLastAtRadiusWOverThree) {
    for (int d : {0, 45, 135, 180, 315}) {
        const QImage image = drawFresh(d);
        const DiscProbe disc = probe(image);
        QRect black;
        // Grows to the smallest rectangle that holds every black pixel.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == kBlack) black = black.united(QRect(x, y, 1, 1));
        // Centred on (W/2, H/2) = pixel 300, 225, and 2 * 200 across both ways.
        EXPECT_NEAR(black.left(), 300 - 200, 1) << d;
        EXPECT_NEAR(black.right(), 300 + 200, 1) << d;
        EXPECT_NEAR(black.top(), 225 - 200, 1) << d;
        EXPECT_NEAR(black.bottom(), 225 + 200, 1) << d;
        // All round, the edge is black, over the colours of the shapes, and one
        // pixel thick: an unbroken ring of about 4 * sqrt(2) * R pixels.
        int blacks = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) blacks += image.pixel(x, y) == kBlack ? 1 : 0;
        // For R = 200 the ring has about 1131 pixels, and the limits are 1100 and 1280: a second
        // pixel of thickness would go far beyond them.
        EXPECT_GT(blacks, 5.5 * 200) << d;
        EXPECT_LT(blacks, 6.4 * 200) << d;
        // The count alone would not show a gap, so 120 points round the circle are looked at,
        // about 10 pixels apart.
        for (int degree = 0; degree < 360; degree += 3) {
            const double a = degree * M_PI / 180;
            const int x = static_cast<int>(std::floor(disc.cx + disc.r * std::cos(a)));
            const int y = static_cast<int>(std::floor(disc.cy + disc.r * std::sin(a)));
            bool black = false;
            // A neighbour will do, since the computed point may fall a pixel beside the drawn
            // line.
            for (int oy = -1; oy <= 1; ++oy)
                for (int ox = -1; ox <= 1; ++ox) black |= image.pixel(x + ox, y + oy) == kBlack;
            EXPECT_TRUE(black) << d << " at " << degree;
        }
    }
}

TEST_F(ClockPhaseDiscTest, NegativeDegreesDrawOnlyTheOutline) {
    const QImage fresh = drawFresh(-30);
    const DiscProbe::Count count = probe(fresh).inside();
    EXPECT_EQ(count.light + count.dark, 0);
    EXPECT_EQ(probe(fresh).atPixels(0, -200), kBlack);
    const QImage ninety = drawFresh(90);
    // Drawn over a finished disc, a negative angle repaints only the outline that is already
    // there, so nothing changes.
    EXPECT_EQ(draw(-30), ninety);
    // One pause for each of the three drawings, the negative ones included.
    EXPECT_EQ(pauses.count(), 3);
}

TEST_F(ClockPhaseDiscTest, PausesBeforeItDrawsAnything) {
    box.cls();
    const QImage before = drawingOf(box);
    std::vector<QImage> atPause;
    // Takes the box's picture during the pause itself; it must still equal the cleared one.
    PauseRecorder recorder([&] { atPause.push_back(drawingOf(box)); });
    const QImage after = draw(45);
    ASSERT_EQ(recorder.count(), 1);
    EXPECT_EQ(recorder.durations().front(), std::chrono::milliseconds(100));
    EXPECT_EQ(atPause.front(), before);
    EXPECT_NE(after, before);
}

TEST_F(ClockPhaseDiscTest, FilledShapesUseTheSurfacesDrawWidthAndLeaveOne) {
    const int R = 200;
    box.setDrawWidth(5);
    QImage image = drawFresh(45);
    EXPECT_EQ(probe(image).atPixels(0, -R - 2), kDark);
    EXPECT_EQ(probe(image).atPixels(0, R + 2), kLight);
    EXPECT_EQ(box.drawWidth(), 1);
    EXPECT_EQ(box.fillStyle(), 1);
    EXPECT_EQ(box.fillColor(), Color(0x004080));
    // The width is not set again here: this drawing uses the 1 that the last one left, and the
    // same place stays white.
    image = drawFresh(45);
    EXPECT_EQ(probe(image).atPixels(0, -R - 2), qRgb(255, 255, 255));
    // The fill colour left behind differs with the angle: dark after 45, light after 135.
    draw(135);
    EXPECT_EQ(box.fillColor(), Color(0xC0FFFF));
}

// The two angles are lit in different places, 315 at the right edge and 45 at the bottom.
TEST_F(ClockPhaseDiscTest, EachDrawingPaintsOverTheLast) {
    draw(315);
    EXPECT_EQ(draw(45), drawFresh(45));
}

}  // namespace
