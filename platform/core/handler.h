#pragma once

#include <functional>

namespace velorina {

// Runs a screen's handler from a copy of it: the handler may unload its own
// screen, which destroys the control, and with it the function, that holds it.
template <typename... Params, typename... Args>
void runHandler(const std::function<void(Params...)>& handler, Args&&... args) {
    if (!handler) return;
    const auto copy = handler;
    copy(std::forward<Args>(args)...);
}

}  // namespace velorina
