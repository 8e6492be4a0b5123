#pragma once

// The region that a set of rectangles covers, built in one pass.

#include <QRect>
#include <QRegion>
#include <vector>

namespace velorina::detail {

// Covers the same pixels as adding the rectangles to a region one by one,
// which costs Qt a merge of the whole region for each rectangle.
QRegion unionOf(std::vector<QRect> rects);

}  // namespace velorina::detail
