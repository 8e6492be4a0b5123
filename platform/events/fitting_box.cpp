#include "fitting_box.h"

#include <QEvent>
#include <QScreen>
#include <algorithm>

namespace velorina::detail {

bool FittingMessageBox::event(QEvent* event) {
    const bool handled = QMessageBox::event(event);
    // The events on which Qt's box works its size out again, and a move to
    // another screen.
    switch (event->type()) {
        case QEvent::Show:
        case QEvent::LayoutRequest:
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::ScreenChangeInternal: fitTheScreen(); break;
        default: break;
    }
    return handled;
}

void FittingMessageBox::fitTheScreen() {
    const QScreen* where = screen();
    if (fitting_ || !where) return;
    fitting_ = true;
    const QRect area = where->availableGeometry();
    // The window manager's frame, once there is one, goes round the box.
    const QSize frame = frameGeometry().size() - size();
    const QSize most = (area.size() - frame).expandedTo(QSize(1, 1));
    if (width() > most.width() || height() > most.height()) {
        // A least size set on a control (a style sheet's min-height) is one
        // that no layout squeezes; one larger than the whole area goes, so
        // that the box's layout shares the area out.
        for (QWidget* control : findChildren<QWidget*>()) {
            if (control->minimumWidth() > most.width()) control->setMinimumWidth(0);
            if (control->minimumHeight() > most.height()) control->setMinimumHeight(0);
        }
        setFixedSize(size().boundedTo(most));
    }
    const QRect outer = frameGeometry();
    const int x = std::clamp(outer.x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width()));
    const int y = std::clamp(outer.y(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height()));
    if (x != outer.x() || y != outer.y()) move(x, y);
    fitting_ = false;
}

}  // namespace velorina::detail
