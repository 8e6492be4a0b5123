#include "tab_order.h"

#include <QWidget>

namespace velorina {

TabOrder::TabOrder(std::initializer_list<Control*> order) {
    const Control* previous = nullptr;
    for (const Control* control : order) {
        if (previous) QWidget::setTabOrder(previous->widget(), control->widget());
        previous = control;
    }
    // Set before the window is shown, this becomes the focus when it opens.
    if (order.size() > 0) (*order.begin())->widget()->setFocus(Qt::OtherFocusReason);
}

}  // namespace velorina
