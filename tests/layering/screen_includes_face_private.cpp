// Built only by the layering test, which expects this file not to compile: a
// private header of the platform's face is as closed to a screen as a room,
// though it lies beside the public headers.
#include "platform/widgets_p.h"
