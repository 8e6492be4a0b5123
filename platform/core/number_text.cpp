#include "number_text.h"

#include <charconv>
#include <cmath>

#include "checked.h"
#include "error.h"

namespace velorina {

std::string numberToText(double value) {
    checkedDouble(value);
    if (value == 0) return "0";  // negative zero too
    char buffer[32];
    // Whole numbers in full, others to 15 significant digits, always with a point.
    const bool whole = std::floor(value) == value && std::fabs(value) < 1e15;
    const auto result = whole ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 0)
                              : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return std::string(buffer, result.ptr);
}

double textToNumber(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return 0.0;
    text.remove_prefix(first);
    // One sign at most, then digits or a point: neither a second sign nor the
    // names of infinity and not-a-number make a number here. The standard
    // reader takes a minus but no plus.
    std::size_t digits = 0;
    if (text.front() == '+')
        text.remove_prefix(1);
    else if (text.front() == '-')
        digits = 1;
    if (text.size() == digits) return 0.0;
    const char lead = text[digits];
    if (lead != '.' && (lead < '0' || lead > '9')) return 0.0;
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range) throw RuntimeError::overflow();
    return result.ec == std::errc() ? value : 0.0;
}

}  // namespace velorina
