#pragma once

// The dates of the year's days as the program's string table has them.

#include <string>
#include <vector>

namespace e2e {

// Rows 101 to 465 of the string table: the dates of days 1 to 365.
std::vector<std::string> dayNames();

}  // namespace e2e
