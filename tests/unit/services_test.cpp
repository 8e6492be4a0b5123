/*
 * Checks number and text conversion on everyday values: whole numbers and halves to text, text to
 * the number it starts with, and whole values there and back.
 */
#include <gtest/gtest.h>

#include "platform/core/error.h"
#include "platform/core/number_text.h"

TEST(NumberText, NumbersBecomePlainDigits) {
    const struct {
        double in;
        const char* out;
    } cases[] = {{45, "45"}, {140, "140"}, {0, "0"}, {-30, "-30"}, {0.5, "0.5"}, {359.5, "359.5"}, {23, "23"}};
    for (const auto& c : cases) EXPECT_EQ(velorina::numberToText(c.in), c.out);
}

TEST(NumberText, TextIsReadUpToTheFirstNonNumber) {
    // Reading stops at the first character that cannot continue the number: "12abc" gives 12, and
    // "abc" gives 0 without an error.
    const struct {
        const char* in;
        double out;
    } cases[] = {{"45", 45},   {"140", 140}, {" 12", 12},  {"0", 0},     {"", 0},        {"abc", 0},
                 {"12abc", 12}, {"-30", -30}, {"+7", 7},    {"3.25", 3.25}, {"1e3", 1000}, {"1e", 1},
                 {".5", 0.5},  {".", 0},     {"-", 0},     {"7.", 7}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(velorina::textToNumber(c.in), c.out) << '"' << c.in << '"';
}

TEST(NumberText, RoundTripOfAScrollValueKeepsItsDigits) {
    // Whole values must come back without a decimal point or exponent.
    for (int v = 45; v <= 140; ++v) {
        const std::string text = velorina::numberToText(velorina::textToNumber(velorina::numberToText(v)));
        EXPECT_EQ(text, std::to_string(v));
    }
}
