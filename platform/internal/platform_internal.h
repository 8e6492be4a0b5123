#pragma once

// Every header of the platform's rooms, and every private header of its
// public face (`_p.h`), includes this one by its bare name. It lies in a
// folder of its own, which only the platform's own include path names, so
// no header finds it beside itself: a screen that includes such a header
// does not compile.
