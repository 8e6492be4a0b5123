#include "tab_order.h"

#include <QWidget>

#include "control_widget.h"

namespace velorina {

TabOrder::TabOrder(std::initializer_list<Control*> order) {
    const Control* previous = nullptr;
    for (const Control* control : order) {
        if (previous) QWidget::setTabOrder(widgetOf(*previous), widgetOf(*control));
        previous = control;
    }
    // Set before the window is shown, this becomes the focus when it opens.
    if (order.size() > 0) widgetOf(**order.begin())->setFocus(Qt::OtherFocusReason);
}

}  // namespace velorina
