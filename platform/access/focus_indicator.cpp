/*
 * Keeps one flag for whether the keyboard is in use and draws the focus frames that depend on it.
 * An event filter on the application flips the flag, and each flip runs followFocus on every
 * registered indicator. An indicator also filters its holder's events, so focus changes and
 * resizes lead to the same method. The application object must exist before watchKeyboardUse is
 * called.
 */
#include "focus_indicator.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace velorina::detail {

namespace {

bool inUse = false;
// Every living indicator, not owned: both constructors add to it and the destructor takes out, so
// the watch never calls a deleted one.
std::vector<FocusIndicator*> indicators;

// Both colours together.
constexpr int kFramePx = 2 * FocusIndicator::kLinePx;

// A modifier held alone is no use of the keyboard: a mouse user holds Shift,
// Ctrl or Alt for a press, and Alt to drag a window.
bool modifierAlone(const QEvent* event) {
    switch (static_cast<const QKeyEvent*>(event)->key()) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
        case Qt::Key_Hyper_L:
        case Qt::Key_Hyper_R:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
        case Qt::Key_ScrollLock: return true;
        default: return false;
    }
}

class KeyboardUseWatch : public QObject {
protected:
    // The wheel is the mouse's, as its buttons are.
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type t = event->type();
        // The type is tested first because modifierAlone casts to QKeyEvent. Testing inUse keeps
        // further keys from updating the frames again.
        if (t == QEvent::KeyPress && !inUse && !modifierAlone(event)) set(true);
        if ((t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick || t == QEvent::Wheel) && inUse)
            set(false);
        return false;
    }

private:
    static void set(bool on) {
        // Set before the loop, as followFocus reads it.
        inUse = on;
        for (FocusIndicator* indicator : indicators) indicator->followFocus();
    }
};

}  // namespace

bool keyboardInUse() { return inUse; }

void watchKeyboardUse() {
    static KeyboardUseWatch* watch = nullptr;
    if (watch) return;
    watch = new KeyboardUseWatch;
    qApp->installEventFilter(watch);
}

FocusIndicator::FocusIndicator(QWidget* holder) : QFocusFrame(holder), holder_(holder) {
    indicators.push_back(this);
    holder_->installEventFilter(this);
    hide();
    followFocus();
}

FocusIndicator::FocusIndicator(QWidget* parent, HoldsTheFocus) : QFocusFrame(parent), holder_(this) {
    indicators.push_back(this);
    installEventFilter(this);
    // Shrunk instead of hidden, since a hidden widget can't take the focus.
    setGeometry(QRect());
}

FocusIndicator::~FocusIndicator() { std::erase(indicators, this); }

void FocusIndicator::setPlace(const QRect& place) {
    if (place == place_) return;
    place_ = place;
    followFocus();
}

QRect FocusIndicator::frameRect() const {
    if (place_.isEmpty()) return holder_->rect();
    // A place at (10, 10) of 20 by 20 gives a frame at (6, 6) of 28 by 28.
    return place_.adjusted(-kFramePx, -kFramePx, kFramePx, kFramePx);
}

void FocusIndicator::followFocus() {
    // A frame that is its own holder needs a place: without one, frameRect would only return its
    // own size.
    const bool wanted = holder_->hasFocus() && inUse && (holder_ != this || !place_.isEmpty());
    if (!wanted) {
        hideFrame();
        return;
    }
    const QRect r = frameRect();
    if (geometry() != r) {
        setGeometry(r);
        // Only the frame itself covers what lies below.
        const QRect all(QPoint(0, 0), r.size());
        // A frame of 28 by 28 gets a hole of 20 by 20, which is the place itself.
        setMask(QRegion(all) - QRegion(all.adjusted(kFramePx, kFramePx, -kFramePx, -kFramePx)));
    }
    // Above the holder's other children, which may have come since.
    raise();
    if (!isVisible() && holder_ != this) show();
}

void FocusIndicator::hideFrame() {
    if (holder_ != this) {
        if (isVisible()) hide();
    } else if (!geometry().isEmpty()) {
        setGeometry(QRect());
    }
}

bool FocusIndicator::eventFilter(QObject* watched, QEvent* event) {
    if (watched == holder_) {
        switch (event->type()) {
            case QEvent::FocusIn:
            case QEvent::FocusOut: followFocus(); break;
            case QEvent::Resize:
                // A frame that is its own holder is resized by followFocus and hideFrame, so
                // answering here would run followFocus from within itself.
                if (holder_ != this) followFocus();
                break;
            default: break;
        }
    }
    return false;
}

// Drawn in whole device pixels, so the frame is as sharp at any scale factor.
void FocusIndicator::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const double dpr = devicePixelRatioF();
    p.scale(1 / dpr, 1 / dpr);
    // Rounded down to whole pixels but never below 2: a scale of 1.25 gives 2, and 1.5 gives 3.
    const int line = std::max(kLinePx, static_cast<int>(std::floor(kLinePx * dpr)));
    const QRect outer(0, 0, static_cast<int>(std::lround(width() * dpr)), static_cast<int>(std::lround(height() * dpr)));
    const QRect inner = outer.adjusted(line, line, -line, -line);
    const auto ring = [&p](const QRect& r, int w, Qt::GlobalColor c) {
        p.fillRect(QRect(r.left(), r.top(), r.width(), w), c);
        // QRect's bottom is the last row inside, hence the + 1: with a height of 28 and a width of
        // 2, the strip starts at row 26.
        p.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), c);
        p.fillRect(QRect(r.left(), r.top(), w, r.height()), c);
        p.fillRect(QRect(r.right() - w + 1, r.top(), w, r.height()), c);
    };
    ring(outer, line, Qt::black);
    ring(inner, line, Qt::white);
}

}  // namespace velorina::detail
