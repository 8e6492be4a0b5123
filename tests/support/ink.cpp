/*
 * Finds the smallest box round the inked pixels of an image, and draws a text alone on white so
 * that its ink can be measured the same way.
 */
#include "ink.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace testing_support {

namespace {

bool isInk(QRgb pixel, InkShade shade) {
    return shade == InkShade::Dark ? qGray(pixel) < 128 : pixel != qRgb(255, 255, 255);
}

}  // namespace

std::optional<Ink> inkIn(const QImage& image, const QRect& area, InkShade shade) {
    std::optional<Ink> ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!isInk(image.pixel(x, y), shade)) continue;
            // The first inked pixel seeds all four edges, which are inclusive; with no ink the
            // result stays empty.
            if (!ink) ink = Ink{x, x, y, y};
            ink->left = std::min(ink->left, x), ink->right = std::max(ink->right, x);
            ink->top = std::min(ink->top, y), ink->bottom = std::max(ink->bottom, y);
        }
    return ink;
}

std::optional<Ink> freeInk(const QString& text, const QFont& font, double dpr, InkShade shade) {
    const QFontMetricsF metrics(font);
    // Sized in device pixels while the painter works in logical ones. The margins, 20 at the sides
    // and 10 above and below, leave room for glyphs that overhang their advance. At dpr 2 the text
    // starts at device x 40.
    QImage image(static_cast<int>((metrics.horizontalAdvance(text) + 40) * dpr),
                 static_cast<int>((metrics.height() + 20) * dpr), QImage::Format_RGB32);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QPointF(20, 10 + metrics.ascent()), text);
    p.end();
    return inkIn(image, image.rect(), shade);
}

}  // namespace testing_support
