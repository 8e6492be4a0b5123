#pragma once

// Platform-internal: the widget behind a form or a picture box.

#include <QFrame>
#include <QImage>
#include <functional>
#include <vector>

#include "windowless.h"

namespace velorina::detail {

class CanvasOwner;

// A widget with a persistent drawing: a backing image at the device-pixel ratio
// that paint events copy from, then the windowless items above it, then the
// child widgets (Qt paints those itself).
class Canvas : public QFrame {
public:
    explicit Canvas(QWidget* parent);

    void setOwner(CanvasOwner* owner) { owner_ = owner; }
    CanvasOwner* owner() const { return owner_; }

    // The drawing, fitted to the widget's current size: a child widget's
    // resize event waits until it is shown, and a Load handler draws before that.
    QImage& image() {
        fitImage();
        return image_;
    }
    double scale() const;                 // device pixels per twip
    QRect innerRect() const { return contentsRect(); }
    void setBackground(QRgb rgb);         // fills the drawing with it
    QRgb background() const { return background_; }
    void clearDrawing();
    // Marks a rectangle of the image (device pixels) as changed.
    void imageChanged(const QRect& deviceRect);

    // Repaints an area given in inner twips, widened by a margin in pixels.
    void updateTwips(double left, double top, double right, double bottom, int marginPx);

    void addWindowless(WindowlessItem* item);
    void removeWindowless(WindowlessItem* item);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void fitImage();

    CanvasOwner* owner_ = nullptr;
    QImage image_;
    QRgb background_ = 0xFFFFFFFF;
    std::vector<WindowlessItem*> windowless_;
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
