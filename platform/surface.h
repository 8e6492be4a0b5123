#pragma once

#include <optional>

#include "core/color.h"
#include "core/twips.h"

namespace velorina {

class SurfaceWidget;

// A drawing surface with persistent drawing: what is drawn stays until it is
// cleared, over repaints, covering and resizing. Places are twips from the
// top-left corner of the inner area.
class Surface {
public:
    Twips scaleWidth() const;
    Twips scaleHeight() const;

    Color backColor() const { return backColor_; }
    // A different colour fills the surface with it; the same colour changes nothing.
    void setBackColor(Color c);

    int drawWidth() const { return drawWidth_; }
    void setDrawWidth(int pixels);
    int fillStyle() const { return fillStyle_; }  // 0 solid, 1 transparent
    void setFillStyle(int style);
    Color fillColor() const { return fillColor_; }
    void setFillColor(Color c) { fillColor_ = c; }

    void cls();
    void line(Twips x1, Twips y1, Twips x2, Twips y2, Color color);
    void pset(Twips x, Twips y, Color color);
    // Angles in radians, counter-clockwise from 3 o'clock; a negative angle also
    // draws the radius to that end, and two make a closed pie. Aspect is vertical
    // over horizontal radius. The outline is DrawWidth pixels wide; a closed
    // shape is filled with FillColor when FillStyle is 0.
    void circle(Twips x, Twips y, Twips radius, Color color, std::optional<double> start = std::nullopt,
                std::optional<double> end = std::nullopt, double aspect = 1.0);
    // Repaints the surface at once, without waiting for the event loop.
    void refresh();

protected:
    Surface(SurfaceWidget* surfaceWidget, std::optional<Color> backColor, std::optional<Color> fillColor);
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    SurfaceWidget* surfaceWidget() const { return surfaceWidget_; }
    // While a screen loads, its window reports the designed size.
    virtual Twips reportedWidth() const;
    virtual Twips reportedHeight() const;

private:
    SurfaceWidget* surfaceWidget_;
    Color backColor_;
    Color fillColor_;
    int drawWidth_ = 1;
    int fillStyle_ = 1;
};

}  // namespace velorina
