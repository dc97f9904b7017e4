/*
 * Table-driven checks of TextOrderLess, an ordering that first ignores case and then breaks ties
 * by putting capitals first, and of ContainsFolded, a case-ignoring substring search. Each row
 * gives two texts and the expected result.
 */
#include "textorder.h"

#include <gtest/gtest.h>

using namespace weapondata;

namespace {

TEST(TextOrder, IgnoresCaseThenPutsCapitalsFirst) {
    // A prefix sorts first ("a" before "ab"), equal texts are not less, and "9" comes before "_",
    // which comes before "a". The bytes above 0x7F fold like ASCII letters.
    const std::vector<std::tuple<std::string_view, std::string_view, bool>> table{
        {"Alpha", "beta", true},   {"beta", "Alpha", false},  {"ALPHA", "alpha", true},
        {"alpha", "ALPHA", false}, {"alpha", "alpha", false}, {"a", "ab", true},
        {"_", "a", true},          {"9", "_", true},          {"\xC9LAN", "\xE9lan", true},
        {"\xE9lan", "fa", false},  {"\xD7", "\xC9", true},    {"", "a", true},
    };
    for (const auto& [a, b, less] : table)
        EXPECT_EQ(TextOrderLess(a, b), less) << a << " < " << b;
}

TEST(TextOrder, FindsPartsWithoutRegardToCase) {
    // An empty part is found in any text, even an empty one; a non-empty part is never found in
    // empty text.
    const std::vector<std::tuple<std::string_view, std::string_view, bool>> table{
        {"WEAPON_AK_body", "ak_B", true},
        {"AK47 MELEE", "melee", true},
        {"AK47", "47", true},
        {"AK47", "48", false},
        {"\xC9LAN", "\xE9l", true},
        {"AK47", "", true},
        {"", "", true},
        {"", "a", false},
    };
    for (const auto& [text, part, found] : table)
        EXPECT_EQ(ContainsFolded(text, part), found) << text << " / " << part;
}

} // namespace
