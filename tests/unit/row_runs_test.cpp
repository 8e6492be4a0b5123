/*
 * Checks RowRuns, which keeps a row of pixels as coloured runs, against a plain vector holding one
 * colour per column. Random stretches are set in both; changed() is asked before each set(),
 * because its answer depends on the row as it stood until then. Afterwards the row is expanded and
 * compared, and its runs are inspected. A second test covers the clipping of stretches.
 */
#include "paint/row_runs.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using velorina::detail::RowRuns;

namespace {

constexpr std::uint32_t kBackground = 0xFFFFFFC0;
constexpr int kWidth = 64;

// Expands the row to one colour per column, gaps between runs coming out as background. On the way
// it checks that the stretches start at column 0, leave no hole and are never empty.
std::vector<std::uint32_t> pixelsOf(const RowRuns& row) {
    std::vector<std::uint32_t> pixels;
    row.forEachStretch(0, kWidth, kBackground, [&](int from, int to, std::uint32_t rgb) {
        EXPECT_EQ(from, static_cast<int>(pixels.size())) << "stretches must follow one another";
        EXPECT_LT(from, to);
        pixels.insert(pixels.end(), static_cast<std::size_t>(to - from), rgb);
    });
    return pixels;
}

// Random runs over a few colours, the background among them, checked against
// a plain row of pixels: what changes, what is kept, and that the runs stay
// the fewest that can hold the row.
TEST(RowRuns, FollowsAPlainRowOfPixels) {
    const std::uint32_t colours[] = {kBackground, 0xFF550050, 0xFF0000FF};
    std::mt19937 random(11);
    // kWidth itself can be drawn because `to` is exclusive. Equal ends give an empty stretch,
    // which must change nothing.
    std::uniform_int_distribution<int> column(0, kWidth), colour(0, 2);
    for (int round = 0; round < 200; ++round) {
        RowRuns row;
        std::vector<std::uint32_t> expected(kWidth, kBackground);
        for (int step = 0; step < 12; ++step) {
            int from = column(random), to = column(random);
            if (from > to) std::swap(from, to);
            const std::uint32_t rgb = colours[colour(random)];

            // First and last differing column, both inclusive: if only columns 2 and 7 differ, the
            // answer is {2, 7}. It stays empty when the colour is already there throughout.
            std::optional<std::pair<int, int>> changes;
            for (int x = from; x < to; ++x)
                if (expected[static_cast<std::size_t>(x)] != rgb) {
                    if (!changes) changes.emplace(x, x);
                    changes->second = x;
                }
            ASSERT_EQ(row.changed(from, to, rgb, kBackground), changes) << "round " << round << " step " << step;

            row.set(from, to, rgb, kBackground);
            std::fill(expected.begin() + from, expected.begin() + to, rgb);
            ASSERT_EQ(pixelsOf(row), expected) << "round " << round << " step " << step;

            for (std::size_t i = 0; i < row.runs().size(); ++i) {
                const RowRuns::Run& run = row.runs()[i];
                // Background is stored as the absence of a run.
                EXPECT_NE(run.rgb, kBackground);
                if (i > 0) {
                    // Touching runs of one colour must be merged: 10-20 and 20-30 become 10-30.
                    EXPECT_FALSE(row.runs()[i - 1].to == run.from && row.runs()[i - 1].rgb == run.rgb);
                }
            }
        }
    }
}

TEST(RowRuns, StretchesAreClippedToTheColumnsAskedFor) {
    RowRuns row;
    row.set(10, 20, 0xFF550050, kBackground);
    std::vector<std::tuple<int, int, std::uint32_t>> seen;
    row.forEachStretch(15, 25, kBackground, [&](int a, int b, std::uint32_t c) { seen.emplace_back(a, b, c); });
    const std::vector<std::tuple<int, int, std::uint32_t>> expected{{15, 20, 0xFF550050}, {20, 25, kBackground}};
    EXPECT_EQ(seen, expected);
}

}  // namespace
