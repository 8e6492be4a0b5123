/*
 * Renders a widget into 32-bit pixels that compare directly with qRgb values.
 */
#include "pixels.h"

#include <QPixmap>
#include <QWidget>

namespace testing_support {

QImage grab(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

}  // namespace testing_support
