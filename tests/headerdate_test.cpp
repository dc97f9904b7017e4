/*
 * Checks the date written into a file header: the separator comes from a date format text, the
 * date is written day, separator, month, separator, four-digit year, and today's date has that
 * form. A format with no such character, empty or "d MMM yyyy", gives '/'.
 */
#include "headerdate.h"

#include <gtest/gtest.h>
#include <regex>

using namespace weapondata;

namespace {

TEST(HeaderDate, SeparatorIsTheFirstCharacterThatIsNoLetterDigitOrBlank) {
    const std::vector<std::pair<std::string, char>> table{
        {"dd.MM.yy", '.'}, {"M/d/yy", '/'},      {"yyyy-MM-dd", '-'}, {"d MMM yyyy", '/'},
        {"", '/'},         {"dd MM, yyyy", ','}, {"yy. M. d.", '.'},  {"d\xD0\xBC.yy", '.'}};
    for (const auto& [format, separator] : table)
        EXPECT_EQ(DateSeparatorOf(format), separator) << format;
}

TEST(HeaderDate, DayAndMonthHaveTwoDigitsAndTheYearFour) {
    EXPECT_EQ(FormatHeaderDate(2026, 3, 7, '.'), "07.03.2026");
    EXPECT_EQ(FormatHeaderDate(2026, 12, 31, '/'), "31/12/2026");
    EXPECT_EQ(FormatHeaderDate(987, 1, 1, '-'), "01-01-0987");
}

TEST(HeaderDate, TodayHasTheWrittenForm) {
    EXPECT_TRUE(std::regex_match(CurrentHeaderDate(), std::regex(R"(\d\d(.)\d\d\1\d{4})")))
        << CurrentHeaderDate();
}

} // namespace
