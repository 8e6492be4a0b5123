/*
 * Looks up the program's texts by number. The first call of loadResString() parses the whole
 * table, one number, a tab and a text to a line, into a static map; later calls only search it.
 */
#include "string_table.h"

#include <charconv>
#include <map>

#include "error.h"
#include "resources/resources.h"

namespace velorina {

namespace {

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::map<long long, std::string> readStringTable(std::string_view text) {
    std::map<long long, std::string> table;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        // For a last line without a newline, end + 1 would wrap to 0, nothing would be removed and
        // the loop would never finish.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == '#') continue;
        const auto tab = line.find('\t');
        if (tab == std::string_view::npos || tab == 0) continue;
        long long number = 0;
        const auto [rest, error] = std::from_chars(line.data(), line.data() + tab, number);
        // The number must reach right up to the tab, so "12a" is skipped; of a repeated number,
        // emplace keeps the first text.
        if (error == std::errc() && rest == line.data() + tab) table.emplace(number, line.substr(tab + 1));
    }
    return table;
}

}  // namespace

std::string loadResString(long long number) {
    static const std::map<long long, std::string> table = readStringTable(resources::stringTable());
    auto it = table.find(number);
    if (it == table.end()) throw RuntimeError::missingResource(number);
    return it->second;
}

}  // namespace velorina
