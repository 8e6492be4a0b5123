#pragma once

#include <string>
#include <string_view>

#include "core/time_of_day.h"

namespace velorina {

Date today();
// The date in the long form of the user's locale.
std::string longDate(const Date& date);

// A modal box with the text, an OK button and the program's name as title.
void messageBox(std::string_view text);

}  // namespace velorina
