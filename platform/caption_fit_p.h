#pragma once

// How a caption is made to fit a control of fixed size: smaller, step by
// step, until all its ink is inside.

#include "platform_internal.h"

#include <QFontMetricsF>
#include <QRectF>
#include <QString>

namespace velorina::detail {

// A caption keeps a pixel clear of the border on either side, and goes down
// by half a point at a time.
inline constexpr qreal kClearance = 1;
inline constexpr qreal kStepPoints = 0.5;
inline constexpr qreal kSmallestPoints = 1;

// Whether the text has all its ink inside `width` logical pixels, a pixel
// clear of either side, placed from `from` to `to` as the alignment puts it.
// Text against one side is only checked at the other: how far its first or
// last letter reaches out beyond its advance there is the same at every
// size, so a smaller size would not help.
inline bool fitsWidth(const QFontMetricsF& metrics, const QString& text, qreal width, qreal from, qreal to,
                      Qt::Alignment alignment) {
    const qreal room = width - 2 * kClearance;
    const qreal advance = metrics.horizontalAdvance(text);
    QRectF ink = metrics.boundingRect(text);
    // A letter that no font has is drawn as a box, and Qt's ink bounds of
    // such boxes come back some 100 000 pixels off: bounds that stray from
    // the text's advance by more than a line's height are not believed, and
    // the advance stands for the ink.
    const qreal slack = metrics.height();
    if (ink.left() < -slack || ink.right() > advance + slack) ink = QRectF(0, ink.top(), advance, ink.height());
    const qreal start = alignment & Qt::AlignHCenter ? from + (to - from - advance) / 2
                        : alignment & Qt::AlignRight ? to - advance
                                                     : from;
    const bool leftChecked = !(alignment & Qt::AlignLeft), rightChecked = !(alignment & Qt::AlignRight);
    return advance <= room && (!leftChecked || start + ink.left() >= kClearance) &&
           (!rightChecked || start + ink.right() <= width - kClearance);
}


}  // namespace velorina::detail
