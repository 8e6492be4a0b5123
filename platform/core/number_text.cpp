#include "number_text.h"

#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "checked.h"
#include "error.h"

namespace velorina {

namespace {

// Where the C++ library converts floating-point numbers itself, that is the
// route: it ignores the locale. The web's library converts only integers, and
// there the C library's conversions serve, which in a page always write and
// read a point.
#if defined(__cpp_lib_to_chars)

std::string formatted(double value, bool whole) {
    char buffer[32];
    const auto result = whole ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 0)
                              : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return std::string(buffer, result.ptr);
}

// The number that starts the text, as the standard reader takes it.
double parsed(std::string_view text) {
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range) throw RuntimeError::overflow();
    return result.ec == std::errc() ? value : 0.0;
}

#else

std::string formatted(double value, bool whole) {
    char buffer[32];
    const int length = std::snprintf(buffer, sizeof buffer, whole ? "%.0f" : "%.15g", value);
    return std::string(buffer, static_cast<std::size_t>(length));
}

std::size_t digitsFrom(std::string_view text, std::size_t at) {
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
    return at;
}

// The longest start of the text that is a decimal number, [-]digits[.digits]
// [e[sign]digits], as the standard reader takes it: no hexadecimal, no names.
std::size_t decimalLength(std::string_view text) {
    std::size_t at = digitsFrom(text, text.front() == '-' ? 1 : 0);
    if (at < text.size() && text[at] == '.') at = digitsFrom(text, at + 1);
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        std::size_t exponent = at + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
        const std::size_t end = digitsFrom(text, exponent);
        if (end > exponent) at = end;
    }
    return at;
}

double parsed(std::string_view text) {
    const std::string decimal(text.substr(0, decimalLength(text)));
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(decimal.c_str(), &end);
    if (end == decimal.c_str()) return 0.0;
    // Beyond a double either way, as the standard reader reports it: too
    // large, or too small to be anything but zero.
    if (std::isinf(value) || (value == 0.0 && errno == ERANGE)) throw RuntimeError::overflow();
    return value;
}

#endif

}  // namespace

std::string numberToText(double value) {
    checkedDouble(value);
    if (value == 0) return "0";  // negative zero too
    // Whole numbers in full, others to 15 significant digits, always with a point.
    const bool whole = std::floor(value) == value && std::fabs(value) < 1e15;
    return formatted(value, whole);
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
    return parsed(text);
}

}  // namespace velorina
