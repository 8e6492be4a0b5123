#include "number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "checked.h"
#include "error.h"

namespace velorina {

std::string numberToText(double value) {
    checkedDouble(value);
    if (value == 0) return "0";
    char buffer[32];
    if (std::floor(value) == value && std::fabs(value) < 1e15)
        std::snprintf(buffer, sizeof buffer, "%.0f", value);
    else
        std::snprintf(buffer, sizeof buffer, "%.15g", value);
    std::string text(buffer);
    for (char& c : text)
        if (c == ',') c = '.';  // whatever the C locale of the moment says
    return text;
}

double textToNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const std::size_t begin = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t digitsFrom = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    }
    if (i == digitsFrom || (i == digitsFrom + 1 && text[digitsFrom] == '.')) return 0.0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        const std::size_t expFrom = j;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
        if (j > expFrom) i = j;
    }
    std::string_view number = text.substr(begin, i - begin);
    if (!number.empty() && number.front() == '+') number.remove_prefix(1);
    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range) throw RuntimeError::overflow();
    return value;
}

}  // namespace velorina
