/*
 * Checks the day-name rows of the string table, 101 to 465, from two sides: against dates worked
 * out by the standard calendar, and against a short list written by hand. The hand-written rows
 * catch a mistake in the calendar rule itself, which the first comparison would share. The other
 * tests hold the texts to their length and characters, and require a RuntimeError for numbers
 * outside the rows.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/core/error.h"
#include "platform/core/string_table.h"

namespace {

const char* const kMonths[] = {"gennaio", "febbraio", "marzo",     "aprile",  "maggio",   "giugno",
                               "luglio",  "agosto",   "settembre", "ottobre", "novembre", "dicembre"};

// The calendar rule, worked out with the standard calendar: n - 1 days after
// 23 September, in a year whose February has 28 days (2002 is not a leap year).
std::string calendarRule(int n) {
    using namespace std::chrono;
    // For n = 160 this adds 159 days and lands on 1 March, the text expected in row 260.
    const year_month_day date{sys_days{2001y / September / 23} + days{n - 1}};
    return std::to_string(static_cast<unsigned>(date.day())) + " " +
           kMonths[static_cast<unsigned>(date.month()) - 1];
}

}  // namespace

TEST(DayNames, EveryRowIsTheCalendarRule) {
    for (int n = 1; n <= 365; ++n) EXPECT_EQ(velorina::loadResString(100 + n), calendarRule(n)) << "row " << 100 + n;
}

TEST(DayNames, AnchorRowsAndTurns) {
    const struct {
        int row;
        const char* text;
    } anchors[] = {
        {101, "23 settembre"}, {108, "30 settembre"}, {109, "1 ottobre"}, {190, "21 dicembre"},
        {200, "31 dicembre"},  {201, "1 gennaio"},    {259, "28 febbraio"}, {260, "1 marzo"},
        {280, "21 marzo"},     {290, "31 marzo"},     {291, "1 aprile"},  {372, "21 giugno"},
        {465, "22 settembre"},
    };
    for (const auto& a : anchors) EXPECT_EQ(velorina::loadResString(a.row), a.text) << a.row;
}

TEST(DayNames, TextsAreShortLowerCaseDates) {
    // 99 is longer than the texts, so the first row replaces it.
    std::size_t shortest = 99, longest = 0;
    for (int row = 101; row <= 465; ++row) {
        const std::string text = velorina::loadResString(row);
        shortest = std::min(shortest, text.size());
        longest = std::max(longest, text.size());
        for (char c : text) EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || c == ' ') << text;
    }
    EXPECT_EQ(shortest, 7u);  // "1 marzo"
    // Two digits, a space and nine letters, as in "23 settembre".
    EXPECT_EQ(longest, 12u);
}

TEST(DayNames, NumbersOutsideTheTableAreTheRuntimeError) {
    // 100 and 466 are the nearest numbers on either side of the table.
    for (long long missing : {0LL, 100LL, 466LL, 500LL, -1LL, 32767LL}) {
        try {
            velorina::loadResString(missing);
            // Does not stop the test, so the remaining numbers are still tried.
            ADD_FAILURE() << missing << " was found";
        } catch (const velorina::RuntimeError& e) {
            EXPECT_NE(std::string(e.what()).find(std::to_string(missing)), std::string::npos);
        }
    }
}
