/*
 * Ties a picture array to a focus widget laid on the surface that paints it; the widget keeps the
 * state and these methods forward to it.
 */
#include "array_focus.h"

#include "array_focus_p.h"
#include "widgets_p.h"
#include "core/error.h"

namespace velorina {

namespace {

SurfaceWidget& surfaceWidgetOf(ControlArray<ImageBox>& array) {
    SurfaceWidget* surfaceWidget = array.container().surfaceWidget();
    if (!surfaceWidget) throw RuntimeError::invalidCall("questo contenitore non disegna immagini");
    return *surfaceWidget;
}

}  // namespace

ArrayFocus::ArrayFocus(ControlArray<ImageBox>& array)
    : array_(array), widget_(new ArrayFocusWidget(array, surfaceWidgetOf(array))) {}

ArrayFocus::~ArrayFocus() {
    // Unregisters the widget and clears its array pointer now, so events arriving before the
    // deferred deletion find no array.
    widget_->release();
    widget_->deleteLater();
}

// The index is not checked: a hidden element gets no frame, and the next focus-in replaces it with
// the first shown one.
void ArrayFocus::setFocusedIndex(Int16 index) { widget_->setFocused(index); }

std::optional<Int16> ArrayFocus::focusedIndex() const { return widget_->focused(); }

void ArrayFocus::setAccessibleName(std::string_view text) {
    widget_->setListName(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

QWidget* widgetOf(const ArrayFocus& stop) { return &stop.widget(); }

}  // namespace velorina
