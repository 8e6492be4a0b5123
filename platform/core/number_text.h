#pragma once

#include <string>
#include <string_view>

namespace velorina {

// A number as text, with no leading blank: 45 gives "45", 0.5 gives "0.5".
std::string numberToText(double value);
// The number at the start of a text, 0 when there is none: "140" gives 140.
double textToNumber(std::string_view text);

}  // namespace velorina
