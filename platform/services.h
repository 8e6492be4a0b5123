#pragma once

#include <string>
#include <string_view>

namespace velorina {

struct Date {
    int year;
    int month;
    int day;
};
Date today();
// The date in the long form of the user's locale.
std::string longDate(const Date& date);

// A modal box with the text, an OK button and the program's name as title.
void messageBox(std::string_view text);

}  // namespace velorina
