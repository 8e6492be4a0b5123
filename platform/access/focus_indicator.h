#pragma once

// Where the keyboard focus is, shown on the screen.

#include "platform_internal.h"

#include <QFocusFrame>
#include <QRect>

namespace velorina::detail {

// A frame in two colours, black outside and white inside, so that it shows on
// light and dark alike. It is a widget of its own above everything that its
// holder paints, so it is never part of a drawing; the mouse goes through it
// and screen readers do not list it, as Qt's own focus frame. It shows while
// its holder has the keyboard focus and the keyboard is in use (see
// keyboardInUse): someone who only uses the mouse never sees it.
class FocusIndicator : public QFocusFrame {
public:
    // Around the whole holder, or around a place in it (setPlace).
    explicit FocusIndicator(QWidget* holder);
    // One that takes the focus itself, as a child of the parent: it stays
    // shown, so that Tab can reach it, and shrinks to nothing while there is
    // no frame to show.
    enum class HoldsTheFocus { Itself };
    FocusIndicator(QWidget* parent, HoldsTheFocus);
    ~FocusIndicator() override;

    // A place in the holder's logical pixels; the frame lies just outside it.
    // An empty place is the whole holder, with the frame just inside its edge.
    void setPlace(const QRect& place);
    // Shows or hides the frame as the focus and the keyboard now say.
    void followFocus();

    // Each colour's width, in logical pixels: the one that stands out, black
    // on the pale background or white on the night, is two pixels wide.
    static constexpr int kLinePx = 2;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QRect frameRect() const;
    void hideFrame();
    QWidget* holder_;
    QRect place_;
};

// Whether the keyboard is in use: from a key press on, other than of a
// modifier alone, until a mouse button is pressed or the wheel turned. The
// program's focus frames follow it.
bool keyboardInUse();
// Watches the application's input for it. Run once, with the application.
void watchKeyboardUse();

}  // namespace velorina::detail
