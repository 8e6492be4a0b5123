#include "rect_union.h"

#include <algorithm>
#include <utility>

namespace velorina::detail {

// Qt takes a region ready made as bands: rows of equal top and height, each
// row's rectangles sorted, apart and not touching, the rows sorted downwards.
QRegion unionOf(std::vector<QRect> rects) {
    std::erase_if(rects, [](const QRect& r) { return r.isEmpty(); });
    if (rects.size() <= 1) return rects.empty() ? QRegion() : QRegion(rects.front());

    std::vector<int> edges;
    edges.reserve(rects.size() * 2);
    for (const QRect& r : rects) {
        edges.push_back(r.top());
        edges.push_back(r.bottom() + 1);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    std::vector<QRect> bands;
    std::vector<std::pair<int, int>> spans, above;
    std::size_t aboveFirst = 0;
    int aboveBottom = 0;
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        const int top = edges[i], bottom = edges[i + 1];
        spans.clear();
        for (const QRect& r : rects)
            if (r.top() < bottom && r.bottom() + 1 > top) spans.emplace_back(r.left(), r.right() + 1);
        if (spans.empty()) continue;
        std::sort(spans.begin(), spans.end());
        std::size_t merged = 0;
        for (std::size_t k = 1; k < spans.size(); ++k) {
            if (spans[k].first <= spans[merged].second)
                spans[merged].second = std::max(spans[merged].second, spans[k].second);
            else
                spans[++merged] = spans[k];
        }
        spans.resize(merged + 1);
        // A band that goes on the one above it unchanged lengthens it: fewer
        // and taller rectangles, as Qt's own regions have.
        if (aboveBottom == top && spans == above) {
            for (std::size_t k = aboveFirst; k < bands.size(); ++k) bands[k].setBottom(bottom - 1);
        } else {
            aboveFirst = bands.size();
            for (const auto& [from, to] : spans) bands.emplace_back(from, top, to - from, bottom - top);
            above = spans;
        }
        aboveBottom = bottom;
    }
    QRegion region;
    region.setRects(bands.data(), static_cast<int>(bands.size()));
    return region;
}

}  // namespace velorina::detail
