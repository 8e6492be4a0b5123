/*
 * Reads the string table as number, tab and text, keeping matching texts in file order; a table
 * that cannot be opened gives an empty list.
 */
#include "day_names.h"

#include <fstream>

namespace e2e {

std::vector<std::string> dayNames() {
    std::ifstream table(VELORINA_STRING_TABLE);
    std::vector<std::string> names;
    std::string line;
    while (std::getline(table, line)) {
        if (line.empty() || line[0] == '#') continue;
        const auto tab = line.find('\t');
        const int number = std::stoi(line.substr(0, tab));
        if (number >= 101 && number <= 465) names.push_back(line.substr(tab + 1));
    }
    return names;
}

}  // namespace e2e
