/*
 * Tests the year screen's calculations without opening a window: day titles, the end of the night
 * band, the day for a date and the sentence for a screen reader. The date test also ties dayOfDate
 * to the string table, so the two cannot drift apart unnoticed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/core/string_table.h"
#include "year/year_geometry.h"

using velorina::Int16;
using velorina::year::bandEnd;
using velorina::year::dayTitle;

TEST(YearTitles, MarkedDaysHaveTheirOwnTitle) {
    // Each marked day is tested with its neighbours, so a title that slips by one day shows up.
    const struct {
        int n;
        const char* title;
    } cases[] = {{1, "Equinozio"},     {90, "Solstizio invernale"}, {180, "Equinozio di primavera"},
                 {272, "Solstizio estivo"}, {2, "Velorina"}, {89, "Velorina"}, {91, "Velorina"},
                 {181, "Velorina"},   {271, "Velorina"},           {365, "Velorina"}};
    for (const auto& c : cases) EXPECT_EQ(dayTitle(Int16(c.n)), c.title) << c.n;
}

TEST(NightBand, EndsMove22TwipsADay) {
    // Offsets from the middle, from the table of band ends.
    const struct {
        // The cases sit on both sides of each change of formula: 90/91, 180/181 and 272/273.
        int n;
        double offset;
    } cases[] = {{1, 22},    {2, 44},     {90, 1980},   {91, 1980},  {92, 1958},   {179, 44},
                 {180, 22},  {181, -22},  {271, -2002}, {272, -2024}, {273, -2046}, {364, -44},
                 {365, -22}};
    // The odd width has a half of 5940.5, so day 1 must end at 5962.5; halving in whole numbers
    // would fail here.
    for (double W : {11880.0, 28800.0, 12000.0, 11881.0}) {
        for (const auto& c : cases) {
            const auto e = bandEnd(Int16(c.n), static_cast<float>(W));
            ASSERT_TRUE(e.has_value()) << c.n;
            EXPECT_EQ(*e, static_cast<float>(W / 2 + c.offset)) << "day " << c.n << " W " << W;
        }
    }
}

TEST(NightBand, WidestOnDays90And91NarrowestOn273) {
    // Both starting values lie far outside the possible ends, so day 1 replaces them. The strict
    // comparisons below keep the first day of a tie, which is why 90 is reported although 91 is as
    // wide.
    float widest = -1e9f, narrowest = 1e9f;
    int widestDay = 0, narrowestDay = 0;
    for (int n = 1; n <= 365; ++n) {
        const float e = *bandEnd(Int16(n), 11880);
        if (e > widest) widest = e, widestDay = n;
        if (e < narrowest) narrowest = e, narrowestDay = n;
    }
    EXPECT_EQ(widestDay, 90);
    EXPECT_EQ(*bandEnd(Int16(91), 11880), widest);
    EXPECT_EQ(narrowestDay, 273);
}

TEST(NightBand, NumbersOutsideTheYearHaveNoBand) {
    // Includes both neighbours of the year and both extremes of a 16-bit number.
    for (int n : {0, -1, 366, 1000, 32767, -32768}) EXPECT_FALSE(bandEnd(Int16(n), 11880).has_value()) << n;
}

// Every date of a year that has no 29 February is the day whose row of the
// table holds it; the leap day takes the 28th's.
TEST(TodaysDay, EachDateIsTheDayOfItsRow) {
    static const char* const months[] = {"gennaio", "febbraio", "marzo",     "aprile",  "maggio",   "giugno",
                                         "luglio",  "agosto",   "settembre", "ottobre", "novembre", "dicembre"};
    using namespace std::chrono;
    // 1 January must be day 101, and the numbers start again from 1 at 23 September.
    for (sys_days d = 2001y / January / 1; d <= sys_days{2001y / December / 31}; d += days{1}) {
        const year_month_day date{d};
        const int month = static_cast<int>(static_cast<unsigned>(date.month()));
        const int day = static_cast<int>(static_cast<unsigned>(date.day()));
        const Int16 n = velorina::year::dayOfDate(month, day);
        // These stop the test before a day outside the year is used to look up a row.
        ASSERT_GE(n.value(), 1);
        ASSERT_LE(n.value(), 365);
        EXPECT_EQ(velorina::loadResString(100 + n.value()), std::to_string(day) + " " + months[month - 1]);
    }
    EXPECT_EQ(velorina::year::dayOfDate(2, 29), velorina::year::dayOfDate(2, 28));
    EXPECT_EQ(velorina::year::dayOfDate(9, 23), Int16(1));
    EXPECT_EQ(velorina::year::dayOfDate(12, 21), Int16(90));
}

TEST(NightSaid, NamesTheDayAndTheShareOfTheWidth) {
    const struct {
        // The first two ends are those of days 90 and 273 at this width: 7920 / 11880 is 0.667 and
        // 3894 / 11880 is 0.328. The date is passed through as given.
        float end, W;
        const char* said;
    } cases[] = {{7920, 11880, "Notte del 21 dicembre: il buio copre il 67% della larghezza della finestra"},
                 {3894, 11880, "Notte del 21 dicembre: il buio copre il 33% della larghezza della finestra"},
                 {11880, 11880, "Notte del 21 dicembre: il buio copre il 100% della larghezza della finestra"}};
    for (const auto& c : cases) EXPECT_EQ(velorina::year::nightSaid("21 dicembre", c.end, c.W), c.said);
}
