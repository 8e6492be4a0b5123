#include "round_dot.h"

#include <cmath>

namespace velorina::detail {

std::vector<DotRow> roundDot(double x, double y, int diameter) {
    const double r = diameter / 2.0;
    const auto snap = [diameter](double v) { return diameter % 2 ? std::floor(v) + 0.5 : std::round(v); };
    const double cx = snap(x), cy = snap(y);
    std::vector<DotRow> rows;
    for (int row = static_cast<int>(std::floor(cy - r)); row < cy + r; ++row) {
        const double dy = row + 0.5 - cy;
        if (dy * dy > r * r) continue;
        const double half = std::sqrt(r * r - dy * dy);
        // Neither end can fall on a whole number: the centre and the middles
        // sit on the half-pixel grid, and half is never a half-integer.
        rows.push_back(DotRow{row, static_cast<int>(std::ceil(cx - half - 0.5)),
                              static_cast<int>(std::floor(cx + half - 0.5)) + 1});
    }
    return rows;
}

}  // namespace velorina::detail
