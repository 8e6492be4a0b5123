#pragma once

// The persistent drawing of a form or a picture box, in
// device pixels, kept apart from the widget that shows it.

#include "platform_internal.h"

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <optional>
#include <vector>

#include "row_runs.h"
#include "core/twips.h"

class QPainter;

namespace velorina::detail {

// What a drawing tells the widget that shows it.
class PixelsView {
public:
    virtual ~PixelsView() = default;
    // Device pixels that now show something else.
    virtual void pixelsChanged(const QRect& deviceRect) = 0;
    // A clearing waits to be completed before the drawing is next painted.
    virtual void clearingOwed() = 0;
    // Something is about to be drawn: the view fits the drawing to what it
    // shows now. A child widget's resize event waits until it is shown, and
    // a Load handler draws before that.
    virtual void fitPixels() {}
};

// The part of Circle's ellipse that is drawn: angles in radians,
// counter-clockwise from 3 o'clock, a negative one also drawing the radius to
// that end; aspect is the vertical over the horizontal radius.
struct CircleArc {
    std::optional<double> start, end;
    double aspect = 1.0;
};

// A drawing made only of horizontal runs is kept as runs, row by row; the
// first drawing of any other kind, or a read of its pixels, turns it into an
// image. It is made when something is first drawn, so a surface that is never
// drawn on costs no memory.
class SurfacePixels {
public:
    explicit SurfacePixels(PixelsView& view) : view_(view) {}
    SurfacePixels(const SurfacePixels&) = delete;
    SurfacePixels& operator=(const SurfacePixels&) = delete;

    // Fits the drawing to an area of logical pixels at a device-pixel ratio.
    // It only grows, so a restore and a new maximise lose nothing that was
    // drawn; at a new ratio it is drawn again, as it would have been drawn
    // there from the start. Whether the ratio was new.
    bool fit(QSize logical, double ratio);
    bool made() const { return !size_.isEmpty(); }
    double ratio() const { return ratio_; }
    // The logical pixels that the drawing covers.
    QSize logicalSize() const;

    QRgb background() const { return background_; }
    // Fills the drawing with the colour.
    void setBackground(QRgb rgb);
    // Clears the drawing to the background. Only what was drawn since the
    // last clearing needs it, and it is done as late as it can be: a row that
    // a line then draws on is cleared in the same pass, the others when
    // completeClearing() is called.
    void clear();
    void completeClearing();

    // What a surface draws, with its pen DrawWidth logical pixels wide; a
    // closed circle is filled when given a fill.
    void line(Twips x1, Twips y1, Twips x2, Twips y2, QRgb rgb, int drawWidth) {
        if (continuesBand(x1, y1, x2, y2, rgb, drawWidth))
            extendBand(y1);
        else
            drawLine(x1, y1, x2, y2, rgb, drawWidth);
    }
    void point(Twips x, Twips y, QRgb rgb, int drawWidth);
    void circle(Twips x, Twips y, Twips radius, const CircleArc& arc, QRgb rgb, int drawWidth,
                std::optional<QRgb> fill);

    // A line one logical pixel wide whose ends fall on one row of device
    // pixels is a run of whole rows, as many as the pen is wide. A night band
    // draws fifteen such lines to each row, all but the first with the ends
    // of the one before: those change nothing. A band's next line is known
    // before this check is made (continuesBand); any other costs only this.
    bool repeatsRowLine(Twips x1, Twips y1, Twips x2, Twips y2, QRgb rgb, int penWidth) const;
    // Draws the line if it is such a line, on a fitted drawing; whether it
    // was, or is left for the caller to paint on the image.
    bool drawRowLine(Twips x1, Twips y1, Twips x2, Twips y2, QRgb rgb, int penWidth);

    // Sets row y from `from` up to, not including, `to` (device pixels,
    // clipped to the drawing) to one colour, on a fitted drawing.
    void fillRun(int y, int from, int to, QRgb rgb);

    // The drawing as an image, with any clearing still owed done, for the
    // caller to read or paint on. The caller has fitted the drawing, and
    // tells of what it changed.
    QImage& image();
    void imageChanged(const QRect& deviceRect);

    // Paints the parts of a region (logical pixels of the painter) that the
    // drawing covers, with its corner at `origin`.
    void paint(QPainter& painter, const QRegion& region, QPoint origin) const;

private:
    // What was drawn since the drawing was last cleared or filled, to be
    // drawn again at a new ratio. A circle keeps its radius in x2.
    struct Drawn {
        enum class Kind { Line, Point, Circle } kind;
        Twips x1, y1, x2, y2;
        QRgb rgb;
        int drawWidth;
        CircleArc arc;
        std::optional<QRgb> fill;
        // A horizontal line drawn again this many times, each one twip lower:
        // how a band is drawn.
        int lowerCopies = 0;
    };
    void record(const Drawn& drawn);
    void drawAgain();
    // A line is recorded as the next of the band that the last record holds
    // when it is one twip below the band's last line, with its ends, colour
    // and width: a band's lines cost a few compares and no record of their own.
    void recordLine(Twips x1, Twips y1, Twips x2, Twips y2, QRgb rgb, int drawWidth);
    // The next line of a band, a twip below its last line and on the row
    // that one drew: it sets no pixel and only adds to the band's record.
    // Most lines of a band end here, with a few compares where the surface
    // draws them: the row is already known to start above it.
    bool continuesBand(Twips x1, Twips y1, Twips x2, Twips y2, QRgb rgb, int drawWidth) const {
        return band_ && band_->lastIsRowLine && y1 == band_->nextY && y2 == y1 && lastRowLine_ &&
               y1 <= lastRowLine_->lastOnRow && x1 == band_->x1 && x2 == band_->x2 && rgb == band_->rgb &&
               drawWidth == band_->drawWidth;
    }
    void drawLine(Twips x1, Twips y1, Twips x2, Twips y2, QRgb rgb, int drawWidth);
    void extendBand(Twips y) {
        ++drawnSinceCleared_.back().lowerCopies;
        band_->nextY = y + 1;
    }

    struct RowLine {
        Twips x1, x2;
        // Its place, and the last place on the same row below it: a line
        // between the two is on that row, which two compares tell.
        Twips y, lastOnRow;
        int row;
        QRgb rgb;
    };
    void setRun(int y, int from, int to, QRgb rgb);
    void setPixels(int y, int from, int to, QRgb rgb);
    void makeImage();
    void paintRuns(QPainter& painter, const QRegion& region, QPoint origin) const;
    QRect deviceRect() const { return QRect(QPoint(0, 0), size_); }
    void startAgain();

    PixelsView& view_;
    // The size in device pixels, empty until something is drawn, and the
    // content: runs while image_ is null.
    QSize size_;
    double ratio_ = 1.0;
    std::vector<RowRuns> rows_;
    QImage image_;
    QRgb background_ = 0xFFFFFFFF;
    // Device pixels that may differ from the background.
    QRect drawn_;
    // Device pixels that a clearing has yet to set to the background, and for
    // each of their rows whether that is done.
    QRect owed_;
    std::vector<char> owedRowDone_;
    // The last row line drawn, while its pixels are as it left them.
    std::optional<RowLine> lastRowLine_;
    std::vector<Drawn> drawnSinceCleared_;
    // The last record, while it is a horizontal line that a line one twip
    // lower would extend.
    struct OpenBand {
        Twips x1, x2, nextY;
        QRgb rgb;
        int drawWidth;
        // Whether the last row line drawn is the band's last line.
        bool lastIsRowLine;
    };
    std::optional<OpenBand> band_;
    bool drawingAgain_ = false;
};

}  // namespace velorina::detail
