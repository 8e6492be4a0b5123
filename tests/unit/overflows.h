#pragma once

// Whether a call raises the overflow error and no other.

#include "platform/core/error.h"

namespace unit_testing {

bool overflows(auto&& f) {
    try {
        f();
    } catch (const velorina::RuntimeError& e) {
        return e.number() == 6;
    }
    return false;
}

}  // namespace unit_testing
