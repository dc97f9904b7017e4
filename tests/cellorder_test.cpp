/*
 * Checks the grid's column sort order through SortKeyOf and SortsBefore, one table row per rule
 * and field kind. Each row sorts the same texts in both directions and compares the whole result,
 * so the expected lists also fix where texts go against numbers and how keys that compare equal
 * keep their input order.
 */
#include "cellorder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace weapondata;

namespace {

// The texts of a column sorted as the grid sorts them; a stable sort, so
// texts that sort alike keep their order.
std::vector<std::string> Sorted(Field field, std::vector<std::string> texts, bool descending) {
    // A stable sort is needed: with std::sort, texts whose keys compare equal, such as "1.0", "1"
    // and "1.00" in Range, could come out in any order, and the last row could not be checked.
    std::stable_sort(texts.begin(), texts.end(), [&](const std::string& a, const std::string& b) {
        // The direction goes to SortsBefore instead of swapping a and b; swapping would put texts
        // before numbers when descending, which the third row rules out.
        return SortsBefore(SortKeyOf(FieldInfo(field), a), SortKeyOf(FieldInfo(field), b),
                           descending);
    });
    return texts;
}

// One rule: the column's field, the input texts, and the exact orders expected ascending and
// descending.
struct OrderCase {
    const char* rule;
    Field field;
    std::vector<std::string> texts;
    std::vector<std::string> ascending;
    std::vector<std::string> descending;
};

TEST(CellOrder, NumbersByValueThenTextsOtherColumnsAsTheSelector) {
    // A traced row: Damage holds whole numbers, so "1.5" counts as a text there; ascending gives
    // 2, 5, then the texts 1.5, abc, Abd, and descending gives 5, 2, then Abd, abc, 1.5.
    const std::vector<OrderCase> table{
        {"whole numbers by value, not as texts",
         Damage,
         {"100", "9", "19", "007"},
         {"007", "9", "19", "100"},
         {"100", "19", "9", "007"}},
        {"decimals by value, the sign too",
         Range,
         {"75.0", "-1.0", ".5", "-10", "3."},
         {"-10", "-1.0", ".5", "3.", "75.0"},
         {"75.0", "3.", ".5", "-1.0", "-10"}},
        {"texts after all numbers, in either direction",
         Damage,
         {"abc", "5", "1.5", "Abd", "2"},
         {"2", "5", "1.5", "abc", "Abd"},
         {"5", "2", "Abd", "abc", "1.5"}},
        {"malformed decimals are texts",
         Range,
         {"1e-3", "1.2.3", "0.5"},
         {"0.5", "1.2.3", "1e-3"},
         {"0.5", "1e-3", "1.2.3"}},
        {"Flags by the value the editor reads",
         Flags,
         {"$400", "64", "-1", "abc", "1061"},
         {"-1", "64", "$400", "1061", "abc"},
         {"1061", "$400", "64", "-1", "abc"}},
        {"identifiers as the selector lists them",
         Identifier,
         {"beta", "Alpha", "alpha", "10"},
         {"10", "Alpha", "alpha", "beta"},
         {"beta", "alpha", "Alpha", "10"}},
        {"names as texts, digits too",
         Animation1,
         {"b", "10", "9", "A"},
         {"10", "9", "A", "b"},
         {"b", "A", "9", "10"}},
        {"fire types as texts",
         FireType,
         {"PROJECTILE", "MELEE", "AREA_EFFECT"},
         {"AREA_EFFECT", "MELEE", "PROJECTILE"},
         {"PROJECTILE", "MELEE", "AREA_EFFECT"}},
        {"equal values keep their order",
         Range,
         {"1.0", "1", "1.00"},
         {"1.0", "1", "1.00"},
         {"1.0", "1", "1.00"}},
    };
    // Each rule is checked both ways, and its text labels any failure.
    for (const OrderCase& c : table) {
        EXPECT_EQ(Sorted(c.field, c.texts, false), c.ascending) << c.rule;
        EXPECT_EQ(Sorted(c.field, c.texts, true), c.descending) << c.rule;
    }
}

} // namespace
