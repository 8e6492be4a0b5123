/*
 * Pins down the two conversions between doubles and text: the form numberToText gives a number,
 * how much of a text textToNumber reads, and the values for which each throws. The last test joins
 * the two and requires the digits to survive the trip.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/error.h"
#include "platform/core/number_text.h"

TEST(NumberText, NumbersBecomePlainDigits) {
    // The sum 0.1 + 0.2 is slightly above 0.3 as a double; 15 digits hide the difference. Negative
    // zero loses its sign.
    const struct {
        double in;
        const char* out;
    } cases[] = {{45, "45"}, {140, "140"}, {0, "0"}, {-30, "-30"}, {0.5, "0.5"}, {359.5, "359.5"}, {23, "23"},
                 // Whole numbers in full below 10^15, the others to 15 significant digits.
                 {-0.0, "0"}, {123456789012345, "123456789012345"}, {1e15, "1e+15"}, {-2e20, "-2e+20"},
                 {0.1 + 0.2, "0.3"}, {1.0 / 3, "0.333333333333333"}, {1e-5, "1e-05"}, {-2.5e-300, "-2.5e-300"}};
    for (const auto& c : cases) EXPECT_EQ(velorina::numberToText(c.in), c.out) << c.in;
}

TEST(NumberText, AnInfiniteOrUndefinedNumberIsAnOverflow) {
    for (double v : {HUGE_VAL, -HUGE_VAL, std::nan("")}) EXPECT_THROW(velorina::numberToText(v), velorina::RuntimeError);
}

TEST(NumberText, TextIsReadUpToTheFirstNonNumber) {
    // Text without a leading number gives 0 and no error. An exponent counts only with digits
    // after it, so "1e+" is 1, and "0x10" stops at the x.
    const struct {
        const char* in;
        double out;
    } cases[] = {{"45", 45},   {"140", 140}, {" 12", 12},  {"0", 0},     {"", 0},        {"abc", 0},
                 {"12abc", 12}, {"-30", -30}, {"+7", 7},    {"3.25", 3.25}, {"1e3", 1000}, {"1e", 1},
                 {".5", 0.5},  {".", 0},     {"-", 0},     {"7.", 7},
                 // One sign only, and no names of numbers.
                 {"+-5", 0},   {"-+5", 0},   {"+.5", 0.5}, {"-.5", -0.5}, {"inf", 0},     {"-inf", 0},
                 {"nan", 0},   {"\t 7", 7}, {"1e+", 1},   {"1E3", 1000}, {"0x10", 0},    {"e5", 0}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(velorina::textToNumber(c.in), c.out) << '"' << c.in << '"';
}

TEST(NumberText, ANumberBeyondADoubleIsAnOverflow) {
    // The largest double is about 1.8e308.
    for (const char* text : {"1e400", "-1e400", " 1e99999"}) EXPECT_THROW(velorina::textToNumber(text), velorina::RuntimeError) << text;
}

TEST(NumberText, RoundTripOfAScrollValueKeepsItsDigits) {
    // Both ends, 45 and 140, are included.
    for (int v = 45; v <= 140; ++v) {
        const std::string text = velorina::numberToText(velorina::textToNumber(velorina::numberToText(v)));
        EXPECT_EQ(text, std::to_string(v));
    }
}
