#include "tabseparated.h"

#include <gtest/gtest.h>

using namespace weapondata;

namespace {

TEST(TabSeparated, WritesRowsAsSpreadsheetsCopyThem) {
    EXPECT_EQ(TabSeparatedText({{"AK47", "75.0"}, {"M4", ""}}), "AK47\t75.0\nM4\t\n");
    EXPECT_EQ(TabSeparatedText({{"19"}}), "19\n");
    EXPECT_EQ(TabSeparatedText({}), "");
}

TEST(TabSeparated, ReadsWhatSpreadsheetsPaste) {
    const std::vector<std::pair<std::string_view, CellRows>> table{
        {"1\t2\n3\t4\n", {{"1", "2"}, {"3", "4"}}},
        {"1\t2\r\n3\t4", {{"1", "2"}, {"3", "4"}}}, // CR LF, no break at the end
        {"1\t2\r3\t4\r", {{"1", "2"}, {"3", "4"}}}, // lone CRs
        {"19", {{"19"}}},
        {"a\t\tc\n", {{"a", "", "c"}}},                     // an empty cell between two
        {"a\tb\tc\nd\n", {{"a", "b", "c"}, {"d", "", ""}}}, // short rows filled
        {"\n", {{""}}},
        {"a b\t\"c\"", {{"a b", "\"c\""}}},     // blanks and quotes stay
        {std::string_view("a\0b", 3), {{"a"}}}, // the text ends at a NUL
        {"", {}},
    };
    for (const auto& [text, rows] : table)
        EXPECT_EQ(ParseTabSeparated(text), rows) << text;
}

TEST(TabSeparated, ReadsBackWhatItWrites) {
    const CellRows rows{{"AK47", "INSTANT_HIT", "75.0"}, {"M4", "", "-1.0"}};
    EXPECT_EQ(ParseTabSeparated(TabSeparatedText(rows)), rows);
}

} // namespace
