#include "tab_order.h"

#include <QWidget>

#include "array_focus_p.h"
#include "widgets_p.h"

namespace velorina {

TabOrder::TabOrder(std::initializer_list<FocusStop> order) {
    const auto widgetOf = [](const FocusStop& stop) -> QWidget* {
        if (stop.array_) return &stop.array_->widget();
        return velorina::widgetOf(*stop.control_);
    };
    QWidget* previous = nullptr;
    for (const FocusStop& stop : order) {
        if (previous) QWidget::setTabOrder(previous, widgetOf(stop));
        previous = widgetOf(stop);
    }
    // Set before the window is shown, this becomes the focus when it opens.
    if (order.size() > 0) widgetOf(*order.begin())->setFocus(Qt::OtherFocusReason);
}

}  // namespace velorina
