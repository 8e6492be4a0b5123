#pragma once

// The widget behind a form or a picture box.

#include "platform_internal.h"

#include <QFrame>
#include <QImage>
#include <functional>
#include <memory>

#include "paint/surface_pixels.h"
#include "windowless_item.h"

namespace velorina {

namespace detail {
class WindowlessHost;
}

// The one class of the platform's insides that the public headers name, as
// Qt's public classes name their private ones: so it is not in detail.
//
// Shows a persistent drawing, then the windowless items above it, then the
// child widgets (Qt paints those itself), and hands Qt's events on: the mouse
// to the item under it or to the surface's own handlers, a close to those.
class SurfaceWidget : public QFrame, private detail::PixelsView {
public:
    explicit SurfaceWidget(QWidget* parent);
    ~SurfaceWidget() override;

    // What the form or picture box hears of: the mouse where no windowless
    // item takes it, and the user closing the window.
    std::function<void(QMouseEvent*)> onMouseMove, onMouseDown, onMouseUp;
    std::function<void()> onUserClose;
    // What Enter or Space does while the widget has the focus, and a screen
    // reader's press; a widget with none has no press. A key held down
    // presses once.
    std::function<void()> onPress;

    // The drawing, to be fitted to the widget's current size before it is
    // drawn on: a child widget's resize event waits until it is shown, and a
    // Load handler draws before that. Whether fitting made a new drawing.
    detail::SurfacePixels& pixels() { return pixels_; }
    bool fit();
    // The drawing as an image, fitted, with any clearing still owed done.
    QImage& image();
    QRect innerRect() const { return contentsRect(); }
    void setBackground(QRgb rgb);
    void clearPixels() { pixels_.clear(); }

    // Repaints an area given in inner logical pixels.
    void updateInner(const QRect& logical);
    void updateInner(const QRegion& logical);
    // Paints the whole widget now, with the moves made so far.
    void refresh();

    // The windowless controls that the surface widget paints above its drawing.
    detail::WindowlessHost& windowless() { return *host_; }
    const detail::WindowlessHost& windowless() const { return *host_; }
    // Has what the handlers left for the repaint done ahead of it: the moved
    // items settled and a clearing completed.
    void postBeforePaint();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void pixelsChanged(const QRect& deviceRect) override;
    void clearingOwed() override { postBeforePaint(); }
    void fitPixels() override { fit(); }
    QRect toWidget(const QRect& deviceRect) const;
    void deliverMouse(detail::WindowlessItem::Mouse kind, QMouseEvent* event);

    detail::SurfacePixels pixels_{*this};
    std::unique_ptr<detail::WindowlessHost> host_;
    QSize reach_;  // the largest inner size the widget has had, in logical pixels
    bool beforePaintPosted_ = false;
};

namespace detail {

// Does now what the handlers that have run left for the repaint, and the
// repaints that Qt has been asked for, without delivering any other posted
// event: ahead of queued input, a tick's changes are shown at once.
void paintPending();

}  // namespace detail

}  // namespace velorina
