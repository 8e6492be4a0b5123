#pragma once

// The device pixels of a round dot, row by row.

#include "platform_internal.h"

#include <vector>

namespace velorina::detail {

struct DotRow {
    int y = 0;
    int from = 0, to = 0;  // columns from `from` up to, not including, `to`
};

// A dot `diameter` pixels across round the place (x, y), in device pixels with
// (0, 0) the top-left corner of the first pixel: the pixels whose middles lie
// within half the diameter of its centre. The centre is the pixel middle
// nearest the place for an odd diameter and the nearest pixel corner for an
// even one, so that the dot is the same on every side.
std::vector<DotRow> roundDot(double x, double y, int diameter);

}  // namespace velorina::detail
