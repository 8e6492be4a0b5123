// The region of a moved line's pieces, built in one pass, must cover exactly
// the pixels that adding the pieces to a region one by one covers, and be a
// region that Qt's own operations take as it takes its own.

#include <gtest/gtest.h>

#include <QRegion>
#include <cmath>
#include <random>
#include <vector>

#include "paint/rect_union.h"

using velorina::detail::unionOf;

namespace {

QRegion addedOneByOne(const std::vector<QRect>& rects) {
    QRegion r;
    for (const QRect& rect : rects) r += rect;
    return r;
}

void expectSamePixels(const std::vector<QRect>& rects) {
    const QRegion expected = addedOneByOne(rects);
    const QRegion built = unionOf(rects);
    EXPECT_TRUE((built ^ expected).isEmpty());
    EXPECT_EQ(built.boundingRect(), expected.boundingRect());
    // As few rectangles as Qt's own region of them: each costs a copy at the
    // repaint and a request to the X server.
    EXPECT_EQ(built.rectCount(), expected.rectCount());
    // Qt's region arithmetic on the built region: what it loses of another
    // region and what it keeps of it.
    const QRegion probe = QRegion(5, 5, 40, 13) + QRect(30, 2, 9, 60);
    EXPECT_TRUE(((probe - built) ^ (probe - expected)).isEmpty());
    EXPECT_TRUE(((probe & built) ^ (probe & expected)).isEmpty());
    EXPECT_TRUE(((built - probe) ^ (expected - probe)).isEmpty());
    // Each rectangle lies wholly inside it.
    for (const QRect& r : rects) EXPECT_TRUE(r.isEmpty() || built.contains(r));
}

}  // namespace

TEST(RectUnion, CoversWhatTheRectanglesCover) {
    const std::vector<std::vector<QRect>> cases = {
        {},
        {QRect(3, 4, 5, 6)},
        {QRect(3, 4, 0, 6), QRect(1, 1, 2, 2)},                 // an empty one among them
        {QRect(0, 0, 10, 10), QRect(0, 0, 10, 10)},              // the same twice
        {QRect(0, 0, 10, 10), QRect(2, 2, 3, 3)},                // one inside another
        {QRect(0, 0, 10, 5), QRect(10, 0, 10, 5)},               // side by side, touching
        {QRect(0, 0, 10, 5), QRect(0, 5, 10, 5)},                // one above the other, touching
        {QRect(0, 0, 4, 4), QRect(6, 0, 4, 4), QRect(2, 2, 6, 6)},
        {QRect(-20, -8, 7, 30), QRect(-15, 0, 40, 3)},           // left of and above the origin
    };
    for (const auto& rects : cases) expectSamePixels(rects);
}

// The pieces of a line at many angles, as a moved hand asks for them: boxes
// along a slope, each overlapping the next at a corner.
TEST(RectUnion, CoversTheOverlappingPiecesOfALine) {
    for (int degrees = 0; degrees < 360; degrees += 7) {
        const double a = degrees * 3.14159265358979 / 180;
        std::vector<QRect> pieces;
        const int n = 7;
        for (int i = 0; i < n; ++i) {
            const int x0 = static_cast<int>(200 + 213.0 * i / n * std::cos(a)), y0 = static_cast<int>(200 + 213.0 * i / n * std::sin(a));
            const int x1 = static_cast<int>(200 + 213.0 * (i + 1) / n * std::cos(a)), y1 = static_cast<int>(200 + 213.0 * (i + 1) / n * std::sin(a));
            pieces.push_back(QRect(QPoint(std::min(x0, x1) - 3, std::min(y0, y1) - 3), QPoint(std::max(x0, x1) + 3, std::max(y0, y1) + 3)));
        }
        SCOPED_TRACE(degrees);
        expectSamePixels(pieces);
    }
}

TEST(RectUnion, CoversRandomRectangles) {
    std::mt19937 random(20261225);
    std::uniform_int_distribution<int> place(-30, 120), size(0, 45), count(2, 40);
    for (int round = 0; round < 200; ++round) {
        std::vector<QRect> rects(static_cast<std::size_t>(count(random)));
        for (QRect& r : rects) r = QRect(place(random), place(random), size(random), size(random));
        SCOPED_TRACE(round);
        expectSamePixels(rects);
    }
}
