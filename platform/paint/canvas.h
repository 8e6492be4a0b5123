#pragma once

// The widget behind a form or a picture box.

#include "platform_internal.h"

#include <QFrame>
#include <QImage>

#include "drawing.h"
#include "access/windowless_accessible.h"
#include "windowless/windowless_host.h"

namespace velorina::detail {

class CanvasOwner;

// Shows a persistent drawing, then the windowless items above it, then the
// child widgets (Qt paints those itself), and hands Qt's events on: the mouse
// to the item under it or to the owner, a close to the owner.
class Canvas : public QFrame, private DrawingView {
public:
    explicit Canvas(QWidget* parent);

    void setOwner(CanvasOwner* owner) { owner_ = owner; }

    // The drawing, to be fitted to the widget's current size before it is
    // drawn on: a child widget's resize event waits until it is shown, and a
    // Load handler draws before that. Whether fitting made a new drawing.
    Drawing& drawing() { return drawing_; }
    bool fit();
    // The drawing as an image, fitted, with any clearing still owed done.
    QImage& image();
    QRect innerRect() const { return contentsRect(); }
    void setBackground(QRgb rgb);
    void clearDrawing() { drawing_.clear(); }

    // Repaints an area given in inner logical pixels.
    void updateInner(const QRect& logical);
    // Paints the whole widget now, with the moves made so far.
    void refresh();

    void addWindowless(WindowlessItem* item);
    void removeWindowless(WindowlessItem* item);
    // An item that has moved is settled ahead of the repaint, which Qt posts
    // at a lower priority, or of a refresh.
    void itemMoving(WindowlessItem* item);
    const WindowlessHost& windowless() const { return host_; }
    const WindowlessAccessibility& accessibility() const { return accessibility_; }
    WindowlessAccessibility& accessibility() { return accessibility_; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void drawingChanged(const QRect& deviceRect) override;
    void clearingOwed() override { postBeforePaint(); }
    void postBeforePaint();
    QRect toWidget(const QRect& deviceRect) const;
    void deliverMouse(WindowlessItem::Mouse kind, QMouseEvent* event);

    CanvasOwner* owner_ = nullptr;
    Drawing drawing_{*this};
    WindowlessHost host_;
    WindowlessAccessibility accessibility_{*this, host_};
    QSize reach_;  // the largest inner size the widget has had, in logical pixels
    bool beforePaintPosted_ = false;
};

// Does now what the handlers that have run left for the repaint, and the
// repaints that Qt has been asked for, without delivering any other posted
// event: ahead of queued input, a tick's changes are shown at once.
void paintPending();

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
