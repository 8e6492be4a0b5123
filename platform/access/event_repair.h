#pragma once

// The changes of a name or a description, as screen readers can use them.

#include "platform_internal.h"

class QObject;
class QWidget;

namespace velorina::detail {

// Qt 6.4's AT-SPI bridge sends a changed name or description with the
// object itself where the new text belongs, and a screen reader that speaks
// the event's text (Orca) finds nothing to say. From here on those two
// events go out with their text, on the bridge's own bus connection; a name
// that has not changed (a window's, while its title does) goes out not at
// all. Every other event goes to Qt as before. Run once, with the application.
void repairAccessibilityEvents();

// No event of this object's reaches a screen reader: a widget that stands in
// for objects of its own in the accessible tree.
void neverReport(QObject* object);

// A window that is going: the hiding of its controls reaches no screen
// reader, which would otherwise ask about each once it is gone already.
void neverReportControlsOf(QWidget* window);

}  // namespace velorina::detail
