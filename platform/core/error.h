#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace velorina {

// The platform's one error. Whatever raises it, the program shows the message
// and ends; handlers have no error paths of their own. Each kind has its
// number and its factory, so that the numbers are written in one place.
class RuntimeError : public std::runtime_error {
public:
    int number() const { return number_; }

    static RuntimeError invalidCall(const std::string& what);
    static RuntimeError overflow();
    static RuntimeError missingResource(long long id);
    static RuntimeError alreadyLoaded();
    static RuntimeError invalidPropertyValue(std::string_view property);
    static RuntimeError invalidPicture(std::string_view name);
    // A window of this size in device pixels is more than the window system gives.
    static RuntimeError cannotShow(const std::string& window, double width, double height, int largest);

private:
    RuntimeError(int number, const std::string& message);
    int number_;
};

}  // namespace velorina
