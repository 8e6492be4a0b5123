#pragma once

// What screen readers find of the platform's widgets: the roles of those it
// paints itself, their names, the texts of changes that show only on a
// window's pixels, and a picture box's press (its widget's onPress).

#include "platform_internal.h"

#include <string_view>

class QAccessibleInterface;
class QRect;
class QString;
class QWidget;

namespace velorina::detail {

// Gives screen readers the roles of the widgets that the platform paints
// itself, which Qt alone would take for frames and empty areas. Run once, with
// the application.
void installAccessibleRoles();

// A control's widget as it is attached, and before it goes: no interface is
// made for a widget that is going.
void giveAccessibleRole(QWidget* widget);
void forgetAccessibleRole(QWidget* widget);

// Marks a top-level window of the platform's as a window for screen readers,
// and takes the mark off before the window goes.
void markAccessibleWindow(QWidget* window, bool on);

void setAccessibleName(QWidget* widget, std::string_view text);
// Out of the children that a window of the platform's lists, and of every event.
void hideFromScreenReaders(QWidget* widget);
void setAccessibleDescription(QWidget* widget, std::string_view text);

// Tells a screen reader of a change that shows only on a window's pixels:
// the window's text, which it replaces, and the events of that.
void say(QWidget* window, const QString& text);
// How often the window has said something: a text said again is news again.
int timesSaid(const QWidget* window);

// Qt's own widgets (buttons, labels, scroll bars, message boxes) tell Qt's
// logical places; what the platform makes itself tells the screen's pixels.
bool qtsOwn(QAccessibleInterface* iface);
// An object's place in the screen's own pixels, whoever made it.
QRect screenRect(QAccessibleInterface* iface);

}  // namespace velorina::detail
