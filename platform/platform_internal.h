#pragma once

// Every header in the platform's rooms includes this one by its bare name,
// which only the platform's own include path finds: a screen that includes
// such a header does not compile.
