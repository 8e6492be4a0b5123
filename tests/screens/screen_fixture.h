#pragma once

// What the screen tests drive the screens with: the helpers they share with
// the benchmarks, and the platform's own way to a control's widget and to
// where a picture lies in its window.

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "widgets_p.h"
#include "tests/support/windowless_probe.h"
#include "tests/support/boxes.h"
#include "tests/support/clock.h"
#include "tests/support/pixels.h"
#include "tests/support/pointer.h"

namespace testing_support {

using velorina::widgetOf;
using velorina::windowOf;

}  // namespace testing_support
