#pragma once

// Platform-internal: how an error that reaches Qt's frames ends the program.

#include <exception>
#include <stdexcept>

namespace velorina {

inline constexpr int kFatalExitStatus = 1;

// True once a fatal error has been reported: from then on no handler runs.
bool endingAfterError();

// Shows the error and asks the event loop to end with a non-zero status.
void reportFatal(const std::exception& error);

// Runs a piece of our code on behalf of Qt. A RuntimeError (or anything else
// thrown) is shown in a modal box, then the program is made to end with a
// non-zero status. Returns false if the call failed or the program is ending.
template <typename F>
bool guarded(F&& f) {
    if (endingAfterError()) return false;
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        reportFatal(e);
    } catch (...) {
        reportFatal(std::runtime_error("unknown error"));
    }
    return false;
}

}  // namespace velorina
