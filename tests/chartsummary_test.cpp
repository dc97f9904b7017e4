/*
 * Checks SummarisedBars, which picks at most one value index per chart column. It splits the
 * values into runs and keeps, for each run, the index of the value farthest from zero, the first
 * one on ties.
 */
#include "chartsummary.h"

#include <gtest/gtest.h>
#include <vector>

using namespace weapondata;

namespace {

struct SummaryCase {
    const char* rule;
    std::vector<double> values;
    std::size_t columns;
    std::vector<std::size_t> drawn;
};

TEST(SummarisedBars, DrawsEachRunAsItsWeaponFarthestFromZero) {
    // Traced: {1, 5, 7, 2, 0, 0} in 3 columns runs as pairs {1, 5}, {7, 2} and {0, 0}, giving
    // indices 1, 2 and 4, the first of the tied zeros.
    const std::vector<SummaryCase> table{
        {"every value when they fit", {3, 1, 2}, 3, {0, 1, 2}},
        {"every value with room to spare", {3, 1}, 10, {0, 1}},
        {"runs of two, the larger of each", {1, 5, 7, 2, 0, 0}, 3, {1, 2, 4}},
        {"the first of equals", {4, 4, 4, 4}, 2, {0, 2}},
        {"negative values by their magnitude", {-9, 3, 2, -1}, 2, {0, 2}},
        {"uneven runs cover every value", {1, 2, 3, 4, 5, 9, 6}, 3, {1, 3, 5}},
        {"one column for all", {2, -8, 7}, 1, {1}},
        {"no columns, no bars", {1, 2}, 0, {}},
        {"no values, no bars", {}, 4, {}},
    };
    for (const SummaryCase& row : table)
        EXPECT_EQ(SummarisedBars(row.values, row.columns), row.drawn) << row.rule;
}

} // namespace
