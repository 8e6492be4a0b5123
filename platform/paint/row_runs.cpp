/*
 * Finds the span of a row that a colour would change, and sets a span by rebuilding the sorted
 * runs; columns in no run are background.
 */
#include "row_runs.h"

#include <algorithm>

namespace velorina::detail {

std::optional<std::pair<int, int>> RowRuns::changed(int from, int to, std::uint32_t rgb,
                                                    std::uint32_t background) const {
    std::optional<std::pair<int, int>> result;
    forEachStretch(from, to, background, [&](int a, int b, std::uint32_t colour) {
        if (colour == rgb) return;
        // Stretches come left to right, so the first that differs fixes the start and later ones
        // only move the inclusive end.
        if (!result) result.emplace(a, b - 1);
        result->second = b - 1;
    });
    return result;
}

void RowRuns::set(int from, int to, std::uint32_t rgb, std::uint32_t background) {
    if (from >= to) return;
    std::vector<Run> next;
    next.reserve(runs_.size() + 2);
    const auto add = [&](Run run) {
        if (run.from >= run.to || run.rgb == background) return;
        if (!next.empty() && next.back().to == run.from && next.back().rgb == run.rgb)
            next.back().to = run.to;
        else
            next.push_back(run);
    };
    bool placed = false;
    for (const Run& run : runs_) {
        if (run.to <= from) {
            add(run);
            continue;
        }
        // Setting 3 to 5 inside a run 0 to 10 gives 0 to 3, the new run, then 5 to 10; add drops
        // empty pieces.
        add({run.from, std::min(run.to, from), run.rgb});
        if (!placed) {
            add({from, to, rgb});
            placed = true;
        }
        add({std::max(run.from, to), run.to, run.rgb});
    }
    if (!placed) add({from, to, rgb});
    runs_ = std::move(next);
}

}  // namespace velorina::detail
