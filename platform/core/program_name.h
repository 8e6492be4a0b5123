#pragma once

#include <string_view>

namespace velorina {

// The title of the program's boxes and the name it gives itself.
inline constexpr std::string_view kProgramName = "Velorina";

}  // namespace velorina
