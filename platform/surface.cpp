/*
 * Passes drawing calls in twips on to the widget's pixels, with each Color converted on the way.
 * The draw width, fill style and fill colour are kept here and handed over with the calls that use
 * them, so a change affects later drawing only. The widget is not deleted here.
 */
#include "surface.h"

#include "core/error.h"
#include "core/pixels.h"
#include "canvas/surface_widget.h"
#include "paint/palette.h"

namespace velorina {

// The background is set directly, since setBackColor() would return early on the colour just
// stored.
Surface::Surface(SurfaceWidget* surfaceWidget, std::optional<Color> backColor, std::optional<Color> fillColor)
    : surfaceWidget_(surfaceWidget), backColor_(backColor.value_or(dialogueColor())), fillColor_(fillColor.value_or(Color(0))) {
    surfaceWidget_->setBackground(toQRgb(backColor_));
}

Surface::~Surface() = default;

Twips Surface::reportedWidth() const {
    return detail::twipsOf(surfaceWidget_->contentsRect().width());
}
Twips Surface::reportedHeight() const {
    return detail::twipsOf(surfaceWidget_->contentsRect().height());
}
// Goes through the virtual function, so a derived class's reported size is used here too.
Twips Surface::scaleWidth() const { return reportedWidth(); }
Twips Surface::scaleHeight() const { return reportedHeight(); }

void Surface::setBackColor(Color c) {
    if (c == backColor_) return;
    backColor_ = c;
    surfaceWidget_->setBackground(toQRgb(c));
}

void Surface::setDrawWidth(int pixels) {
    // Checked before storing, so a refused width leaves the old one in force.
    if (pixels < 1 || pixels > 32767) throw RuntimeError::invalidCall("DrawWidth");
    drawWidth_ = pixels;
}

void Surface::setFillStyle(int style) {
    if (style < 0 || style > 7) throw RuntimeError::invalidCall("FillStyle");
    fillStyle_ = style;
}

void Surface::cls() { surfaceWidget_->clearPixels(); }

void Surface::line(Twips x1, Twips y1, Twips x2, Twips y2, Color color) {
    surfaceWidget_->pixels().line(x1, y1, x2, y2, toQRgb(color), drawWidth_);
}

void Surface::pset(Twips x, Twips y, Color color) { surfaceWidget_->pixels().point(x, y, toQRgb(color), drawWidth_); }

void Surface::circle(Twips x, Twips y, Twips radius, Color color, std::optional<double> start,
                     std::optional<double> end, double aspect) {
    // Only style 0 passes a fill; the style starts as 1, so circles stay hollow until it is set to
    // 0.
    const std::optional<QRgb> fill = fillStyle_ == 0 ? std::optional(toQRgb(fillColor_)) : std::nullopt;
    surfaceWidget_->pixels().circle(x, y, radius, detail::CircleArc{start, end, aspect}, toQRgb(color), drawWidth_, fill);
}

void Surface::refresh() { surfaceWidget_->refresh(); }

}  // namespace velorina
