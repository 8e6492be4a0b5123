// Built only by the layering test, which expects this file not to compile: a
// screen sees the platform's public headers, never the rooms behind them.
#include "platform/canvas/surface_widget.h"
