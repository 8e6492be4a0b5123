#pragma once

// One pixel row of a persistent drawing kept as runs of
// colour over the background, so that a drawing made of horizontal lines
// costs a few bytes a row instead of four a pixel.

#include "platform_internal.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace velorina::detail {

class RowRuns {
public:
    struct Run {
        int from = 0, to = 0;  // columns from `from` up to, not including, `to`
        std::uint32_t rgb = 0;
        bool operator==(const Run&) const = default;
    };

    // The first and the last column from `from` up to `to` whose colour is not
    // `rgb`; none when all of them already are.
    std::optional<std::pair<int, int>> changed(int from, int to, std::uint32_t rgb, std::uint32_t background) const;
    // Sets the columns from `from` up to `to` to `rgb`.
    void set(int from, int to, std::uint32_t rgb, std::uint32_t background);
    void clear() { runs_.clear(); }
    bool empty() const { return runs_.empty(); }
    const std::vector<Run>& runs() const { return runs_; }

    // Calls f(from, to, rgb) for each stretch of one colour between `from`
    // and `to`, the background between runs included, left to right.
    template <class F>
    void forEachStretch(int from, int to, std::uint32_t background, F&& f) const {
        int at = from;
        for (const Run& run : runs_) {
            if (at >= to) return;
            if (run.to <= at) continue;
            if (run.from > at) {
                const int end = std::min(run.from, to);
                f(at, end, background);
                at = end;
                if (at >= to) return;
            }
            const int end = std::min(run.to, to);
            f(at, end, run.rgb);
            at = end;
        }
        if (at < to) f(at, to, background);
    }

    bool operator==(const RowRuns&) const = default;

private:
    std::vector<Run> runs_;  // in order, not touching one of the same colour, none of the background
};

}  // namespace velorina::detail
