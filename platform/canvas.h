#pragma once

// Platform-internal: the widget behind a form or a picture box.

#include <QFrame>
#include <QImage>
#include <cstdint>
#include <optional>
#include <vector>

#include "row_runs.h"
#include "windowless.h"

namespace velorina::detail {

class CanvasOwner;

// A widget with a persistent drawing at the device-pixel ratio, which paint
// events copy from, then the windowless items above it, then the child widgets
// (Qt paints those itself). A drawing made only of horizontal runs is kept as
// runs, row by row; the first drawing of any other kind, or a read of its
// pixels, turns it into an image.
class Canvas : public QFrame {
public:
    explicit Canvas(QWidget* parent);

    void setOwner(CanvasOwner* owner) { owner_ = owner; }
    CanvasOwner* owner() const { return owner_; }

    // The drawing as an image, fitted to the widget's current size and with
    // any clearing still owed done: a child widget's resize event waits until
    // it is shown, and a Load handler draws before that.
    QImage& image();
    // Fits the drawing to the widget; whether that made a new drawing, at a
    // new scale.
    bool fit();
    // Device pixels per logical pixel, as of the last fitting.
    double ratio() const { return ratio_; }
    QRect innerRect() const { return contentsRect(); }
    void setBackground(QRgb rgb);         // fills the drawing with it
    QRgb background() const { return background_; }
    // Clears the drawing to the background. Only what was drawn since the last
    // clearing needs it, and it is done as late as it can be: a row that
    // fillRun then draws on is cleared in the same pass, the others when the
    // drawing is next painted or read.
    void clearDrawing();
    // Sets row y from `from` up to, not including, `to` (device pixels, clipped
    // to the drawing) to one colour. The caller has fitted the drawing.
    void fillRun(int y, int from, int to, QRgb rgb);
    // Changes with every clearing and every new drawing: what a surface knows
    // of the drawing's pixels holds for one generation only.
    std::uint64_t generation() const { return generation_; }
    // Marks a rectangle of the image (device pixels) as drawn on and changed.
    void imageChanged(const QRect& deviceRect);

    // Repaints an area given in inner logical pixels.
    void updateInner(const QRect& logical);
    // Paints the whole widget now, with the moves made so far.
    void refresh();

    // An item that has moved is settled, and asks for its repaint, once the
    // handler that moves it is done: ahead of the repaint, which Qt posts at
    // a lower priority, or of a refresh.
    void itemMoving(WindowlessItem* item);

    void addWindowless(WindowlessItem* item);
    void removeWindowless(WindowlessItem* item);
    // In painting order: the last one lies on top.
    const std::vector<WindowlessItem*>& windowlessItems() const { return windowless_; }
    // The topmost windowless item that takes the mouse at a point of the
    // widget, if any.
    WindowlessItem* mouseItemAt(QPoint widgetPoint) const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void setPixels(int y, int from, int to, QRgb rgb);
    void makeImage();
    void paintRuns(QPainter& p, const QRegion& region) const;
    QRect drawingRect() const { return QRect(QPoint(0, 0), size_); }
    void completeClearing();
    void postBeforePaint();
    void settleMoves();
    QRect toWidget(const QRect& deviceRect) const;
    void requestRepaint(const QRect& widgetRect);
    void deliverMouse(WindowlessItem::Mouse kind, QMouseEvent* event);

    CanvasOwner* owner_ = nullptr;
    // The drawing's size in device pixels, empty until something is drawn,
    // and its content: runs while image_ is null.
    QSize size_;
    std::vector<RowRuns> rows_;
    QImage image_;
    double ratio_ = 1.0;
    QSize reach_;  // the largest inner size the widget has had, in logical pixels
    QRgb background_ = 0xFFFFFFFF;
    std::uint64_t generation_ = 1;
    // Device pixels that may differ from the background.
    QRect drawn_;
    // Device pixels that a clearing has yet to set to the background, and for
    // each of their rows whether that is done.
    QRect owed_;
    std::vector<char> owedRowDone_;
    bool beforePaintPosted_ = false;
    std::vector<WindowlessItem*> moving_;
    // A rectangle that Qt has been asked to repaint since the last paint: the
    // rows of a band ask for it one by one, and most are already inside.
    QRect requested_;
    std::vector<WindowlessItem*> windowless_;
    // While a button is held, every mouse event goes where the press went, as
    // it would for a widget: to that item, or to the owner when it is null.
    std::optional<WindowlessItem*> grab_;
};

// The platform object that a canvas reports its events to.
class CanvasOwner {
public:
    virtual ~CanvasOwner() = default;
    virtual void canvasMouseMove(QMouseEvent* event) = 0;
    virtual void canvasMouseDown(QMouseEvent* event) = 0;
    virtual void canvasMouseUp(QMouseEvent* event) { (void)event; }
    virtual void canvasUserClose() {}
};

}  // namespace velorina::detail
