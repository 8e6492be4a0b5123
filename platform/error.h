#pragma once

#include <stdexcept>
#include <string>

namespace velorina {

// The platform's one error. Whatever raises it, the program shows the message
// and ends; handlers have no error paths of their own.
class RuntimeError : public std::runtime_error {
public:
    RuntimeError(int number, const std::string& message);
    int number() const { return number_; }

    static RuntimeError overflow();
    static RuntimeError missingResource(long long id);
    static RuntimeError invalidCall(const std::string& what);

private:
    int number_;
};

// Runs a piece of our code on behalf of Qt. A RuntimeError (or anything else
// thrown) is shown in a modal box, then the program is made to end with a
// non-zero status. Returns false if the call failed or the program is ending.
template <typename F>
bool guarded(F&& f);

inline constexpr int kFatalExitStatus = 1;

// True once a fatal error has been reported: from then on no handler runs.
bool endingAfterError();

// Shows the error and asks the event loop to end with a non-zero status.
void reportFatal(const std::exception& error);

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
