#pragma once

#include <string>
#include <string_view>

namespace velorina {

// The program's string resource with that number; none is a runtime error.
std::string loadResString(long long number);

}  // namespace velorina
