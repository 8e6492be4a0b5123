#include <gtest/gtest.h>

#include <QLocale>
#include <cstdlib>

#include "platform/services.h"

// The long date follows the user's locale; a locale with no long form of its
// own (C, POSIX) still gives a whole, readable date.
TEST(LongDate, NamesTheDayMonthAndYearInTheUsersLocale) {
    const std::string text = velorina::longDate(velorina::Date{2026, 12, 22});
    EXPECT_NE(text.find("22"), std::string::npos) << text;
    EXPECT_NE(text.find("2026"), std::string::npos) << text;
    const QString language = QLocale::languageToCode(QLocale::system().language());
    if (language == "it") {
        EXPECT_NE(text.find("dicembre"), std::string::npos) << text;
    } else if (QLocale::system().language() == QLocale::C) {
        EXPECT_NE(text.find("December"), std::string::npos) << text;
    }
}
