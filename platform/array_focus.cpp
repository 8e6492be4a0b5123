#include "array_focus.h"

#include "access/array_focus_widget.h"
#include "widgets/control_widget.h"
#include "core/error.h"

namespace velorina {

namespace {

detail::Canvas& hostOf(ControlArray<ImageBox>& array) {
    detail::Canvas* host = array.container().hostCanvas();
    if (!host) throw RuntimeError::invalidCall("questo contenitore non disegna immagini");
    return *host;
}

}  // namespace

ArrayFocus::ArrayFocus(ControlArray<ImageBox>& array) : widget_(new detail::ArrayFocusWidget(array, hostOf(array))) {}

ArrayFocus::~ArrayFocus() {
    widget_->release();
    widget_->deleteLater();
}

void ArrayFocus::setFocusedIndex(Int16 index) { widget_->setFocused(index); }

std::optional<Int16> ArrayFocus::focusedIndex() const { return widget_->focused(); }

QWidget* widgetOf(const ArrayFocus& stop) { return &stop.widget(); }

}  // namespace velorina
