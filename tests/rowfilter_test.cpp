/*
 * Checks RowFilter against small tables of weapon lines, each a new record line with a few fields
 * set. A query string is read once into a filter; Kept runs Accepts over every line and collects
 * the identifiers that pass, in table order, and Problems lists the parts of the query the filter
 * could not read. Each test walks a table of FilterCase rows so that a failure names its rule. The
 * last test checks that filters read from differently written queries compare equal when their
 * terms match.
 */
#include "rowfilter.h"
#include "tokenizer.h"
#include "weaponrecord.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace weapondata;

// Readable failures.
void PrintTo(const FilterProblem& problem, std::ostream* out) {
    *out << problem.position << "+" << problem.length << " '" << problem.text
         << "': " << problem.reason;
}

namespace {

// A weapon with the default values but for the fields given.
std::string Weapon(std::string_view identifier, std::vector<std::pair<Field, std::string>> fields) {
    // Each change is applied to the line the previous change produced, starting from the default
    // record for the identifier.
    std::string line = NewRecordLine(identifier);
    for (const auto& [field, value] : fields)
        line = SetToken(line, field, value);
    return line;
}

const std::vector<std::string>& Table() {
    // Built once on first use and returned by reference, so every Kept call without its own table
    // reads these nine lines. ROCKET's Damage of 150x is not a number, so no Damage comparison
    // keeps it. M4's Range is written 75 where AK47's is 75.0, and its ModelID serves the cases on
    // exactness beyond a double's digits.
    static const std::vector<std::string> table{
        Weapon("FIST", {{FireType, "MELEE"}, {Range, "1.0"}, {Reload, "300"}, {Damage, "10"}}),
        Weapon("KNIFE", {{FireType, "MELEE"}, {Range, "1.5"}, {Reload, "400"}, {Damage, "25"}}),
        Weapon("SAWNOFF", {{Range, "20.0"}, {Reload, "1200"}, {Damage, "120"}}),
        Weapon("SPAS12", {{Range, "30.0"}, {Reload, "1100"}, {Damage, "95"}}),
        Weapon("AA12", {{Range, "40.0"}, {Reload, "1500"}, {Damage, "80"}}),
        Weapon("AK47", {{Range, "75.0"}, {Reload, "1000"}, {Damage, "19"}}),
        Weapon("M4", {{Range, "75"}, {Reload, "1300"}, {ModelID, "9007199254740993"}}),
        Weapon("ROCKET", {{FireType, "PROJECTILE"},
                          {Range, "200.0"},
                          {Reload, "2500"},
                          {Damage, "150x"},
                          {Speed, "12.5"},
                          {Flags, "$400"}}),
        Weapon("\xC4XT", {{FireType, "MELEE"}, {Range, "2.0"}, {Animation2, "\xC9p\xE9\x65"}}),
    };
    return table;
}

// The identifiers of the table's weapons the filter keeps, in table order.
std::vector<std::string> Kept(const RowFilter& filter,
                              const std::vector<std::string>& table = Table()) {
    // Filled in table order, so each expectation is an ordered list and a wrong order fails as
    // well as a wrong set.
    std::vector<std::string> kept;
    for (const std::string& line : table) {
        if (filter.Accepts(line))
            kept.push_back(GetToken(line, Identifier));
    }
    return kept;
}

// What a filter with no terms keeps; cases whose terms must narrow nothing expect this list.
std::vector<std::string> All() {
    return Kept(RowFilter());
}

// One row of a table test: rule is printed with any failure, kept lists the passing identifiers in
// table order, and problems must match Problems exactly, in its order.
struct FilterCase {
    const char* rule;
    std::string query;
    std::vector<std::string> kept;
    std::vector<FilterProblem> problems;
};

TEST(RowFilter, KeepsTheLinesThatPassEveryTerm) {
    // Worked example for comparing by value: as text, 19, 80 and 95 would each sort above 100, so
    // Damage>100 would also keep AK47, AA12 and SPAS12. By value only SAWNOFF's 120 passes, and
    // ROCKET's 150x fails as not a number. In the mixed query, Damage>=80 leaves SAWNOFF (120),
    // SPAS12 (95) and AA12 (80), and the alternatives of identifiers then drop SPAS12.
    const std::vector<FilterCase> table{
        {"no term keeps every line", "  ", All(), {}},
        {"a word is part of any cell", "ak47", {"AK47"}, {}},
        {"a word in any case, also one of every line", "weapon_ak_BODY", All(), {}},
        {"words joined by blanks are all required", "melee 1.5", {"KNIFE"}, {}},
        {"a field's text contains the value", "FireType:MELEE", {"FIST", "KNIFE", "\xC4XT"}, {}},
        {"field names and values in any case", "firetype:Melee", {"FIST", "KNIFE", "\xC4XT"}, {}},
        {"contains, not equals", "FireType:PROJ", {"ROCKET"}, {}},
        {"greater than by value, not as text", "Damage>100", {"SAWNOFF"}, {}},
        {"at most", "Reload<=1200", {"FIST", "KNIFE", "SAWNOFF", "SPAS12", "AK47", "\xC4XT"}, {}},
        {"less than", "Reload<1000", {"FIST", "KNIFE"}, {}},
        {"at least", "Damage>=95", {"SAWNOFF", "SPAS12"}, {}},
        {"equal by value, whatever the decimals", "Range=75.0", {"AK47", "M4"}, {}},
        {"equal by value written otherwise", "Range=75.000", {"AK47", "M4"}, {}},
        {"negative numbers", "Speed>-1", {"ROCKET"}, {}},
        {"Flags by the value the editor reads", "Flags>=1024", {"ROCKET"}, {}},
        {"exact beyond a double's digits", "ModelID=9007199254740992", {}, {}},
        {"exact, the value itself", "ModelID=9007199254740993", {"M4"}, {}},
        {"a cell that is not a number never passes",
         "Damage>0",
         {"FIST", "KNIFE", "SAWNOFF", "SPAS12", "AA12", "AK47", "M4", "\xC4XT"},
         {}},
        {"a text field equals its whole text in any case", "Identifier=ak47", {"AK47"}, {}},
        {"a text field's part is not equal", "Identifier=AK", {}, {}},
        {"alternatives: any one enough", "SAWNOFF|SPAS12|AA12", {"SAWNOFF", "SPAS12", "AA12"}, {}},
        {"alternatives of fields and words",
         "FireType:PROJECTILE|Damage<15|knife",
         {"FIST", "KNIFE", "ROCKET"},
         {}},
        {"a mixed query",
         "FireType:INSTANT Damage>=80 SAWNOFF|AA12|AK47|M4",
         {"SAWNOFF", "AA12"},
         {}},
        {"blanks and tabs between terms", " Reload<1000 \t FireType:MELEE ", {"FIST", "KNIFE"}, {}},
        {"Latin-1 letters in any case", "\xE4xt", {"\xC4XT"}, {}},
        {"Latin-1 in a field's text", "Animation2:\xC9P\xC9", {"\xC4XT"}, {}},
    };
    for (const FilterCase& row : table) {
        const RowFilter filter(row.query);
        EXPECT_EQ(Kept(filter), row.kept) << row.rule;
        // Queries here are all readable, so any reported problem fails even when the kept lines
        // are right.
        EXPECT_EQ(filter.Problems(), row.problems) << row.rule;
    }
}

// Numbers longer than any binary or fixed-size number holds, as the file
// may have them and sort takes them.
TEST(RowFilter, ComparesNumbersOfAnyLengthByValue) {
    // Cells longer than 64-bit integers or doubles hold. HUGE and HUGE1 differ only in the last of
    // 22 digits, NEG's Damage is 19 behind leading zeros, and ZERO's Range is a negative zero.
    const std::vector<std::string> table{
        Weapon("HUGE", {{Damage, "1000000000000000000000"}, {Range, "75.0"}}),
        Weapon("HUGE1", {{Damage, "1000000000000000000001"}, {Range, "-75"}}),
        Weapon("SMALL", {{Damage, "19"}, {Range, "0.0000000000000000001"}}),
        Weapon("NEAR75", {{Damage, "0"}, {Range, "75.00000000000000000000000000001"}}),
        Weapon("NEG", {{Damage, "00000000000000000000019"}, {Range, "-0.00000000000000000001"}}),
        Weapon("ZERO", {{Damage, "0000000000000000000000"}, {Range, "-0.000000000000000000000"}}),
    };
    // Range>0 keeps HUGE (75), SMALL (1 in the 19th decimal) and NEAR75, but not ZERO, whose
    // negative zero is zero. Range<0 keeps HUGE1 (-75) and NEG, whose 1 stands in the 20th
    // decimal.
    const std::vector<FilterCase> cases{
        {"a whole number of 22 digits", "Damage>100", {"HUGE", "HUGE1"}, {}},
        {"a typed number of 22 digits", "Damage>=1000000000000000000001", {"HUGE1"}, {}},
        {"leading zeros", "Damage=19", {"SMALL", "NEG"}, {}},
        {"zero written with many digits", "Damage<=0", {"NEAR75", "ZERO"}, {}},
        {"a fraction of 19 decimals above zero", "Range>0", {"HUGE", "SMALL", "NEAR75"}, {}},
        {"below zero", "Range<0", {"HUGE1", "NEG"}, {}},
        {"a negative zero is zero", "Range=0", {"ZERO"}, {}},
        {"a last digit far after the point", "Range>75", {"NEAR75"}, {}},
        {"equal whatever the trailing zeros", "Range=0.00000000000000000010000000", {"SMALL"}, {}},
        {"a typed fraction longer than the cells'",
         "Range<0.00000000000000000010000000000001",
         {"HUGE1", "SMALL", "NEG", "ZERO"},
         {}},
    };
    for (const FilterCase& row : cases) {
        const RowFilter filter(row.query);
        EXPECT_EQ(Kept(filter, table), row.kept) << row.rule;
        EXPECT_EQ(filter.Problems(), row.problems) << row.rule;
    }
    // Equality goes by value: two trailing decimal zeros give an equal filter, while a change in
    // the 22nd digit does not.
    EXPECT_EQ(RowFilter("Damage=1000000000000000000000"),
              RowFilter("Damage=1000000000000000000000.00"));
    EXPECT_FALSE(RowFilter("Damage=1000000000000000000000") ==
                 RowFilter("Damage=1000000000000000000001"));
}

TEST(RowFilter, NamesTheAlternativesItCannotReadAndLeavesThemOut) {
    // Each expected problem is position, length, the unreadable text and the reason. In 'ak47
    // Range=7x5 Reload<x', ak47 fills 0 to 3 and two blanks follow, so Range=7x5 starts at 6 and
    // is 9 long, and after one more blank Reload<x starts at 16. A term with no readable
    // alternative narrows nothing, so such queries keep All().
    const std::vector<FilterCase> table{
        {"a value that is not a number",
         "Damage>abc",
         All(),
         {{0, 10, "Damage>abc", "'abc' is not a number"}}},
        {"no such field, the other terms still apply",
         "Dmg>5 ak47",
         {"AK47"},
         {{0, 5, "Dmg>5", "no field is named 'Dmg'"}}},
        {"no number after the sign",
         "Damage>=",
         All(),
         {{0, 8, "Damage>=", "no number after '>='"}}},
        {"no number after equals on a number field",
         "Range=",
         All(),
         {{0, 6, "Range=", "no number after '='"}}},
        {"no text after the colon", "FireType:", All(), {{0, 9, "FireType:", "no text after ':'"}}},
        {"no field name", ">5", All(), {{0, 2, ">5", "no field name before '>'"}}},
        {"a text field compared as a number",
         "FireType>3",
         All(),
         {{0, 10, "FireType>3", "FireType is not a number field"}}},
        {"an empty alternative, marked by its sign",
         "SAWNOFF||AA12",
         {"SAWNOFF", "AA12"},
         {{7, 1, "|", "nothing before or after '|'"}}},
        {"a leading sign", "|AA12", {"AA12"}, {{0, 1, "|", "nothing before or after '|'"}}},
        {"one unreadable alternative among readable ones",
         "Damage>x|SAWNOFF",
         {"SAWNOFF"},
         {{0, 8, "Damage>x", "'x' is not a number"}}},
        {"places counted in the whole query",
         "ak47  Range=7x5 Reload<x",
         {"AK47"},
         {{6, 9, "Range=7x5", "'7x5' is not a number"},
          {16, 8, "Reload<x", "'x' is not a number"}}},
        {"Latin-1 bytes in a field name",
         "D\xE4mage>1",
         All(),
         {{0, 8, "D\xE4mage>1", "no field is named 'D\xE4mage'"}}},
    };
    // In SAWNOFF||AA12 the empty alternative is reported at 7, the first of the two signs, one
    // byte long, and both named lines still pass.
    for (const FilterCase& row : table) {
        const RowFilter filter(row.query);
        EXPECT_EQ(Kept(filter), row.kept) << row.rule;
        EXPECT_EQ(filter.Problems(), row.problems) << row.rule;
    }
}

TEST(RowFilter, QueriesOfTheSameTermsAreEqual) {
    // Field names and words fold case, 75 and 75.0 are one value, and a run of blanks separates
    // terms like a single one.
    EXPECT_EQ(RowFilter("Range=75  ak"), RowFilter("range=75.0 AK"));
    // A query whose only term cannot be read equals the empty query and, below, keeps all.
    EXPECT_EQ(RowFilter("Damage>x"), RowFilter(""));
    EXPECT_FALSE(RowFilter("Range=75") == RowFilter("Range=75.1"));
    EXPECT_FALSE(RowFilter("Range>75") == RowFilter("Range>=75"));
    EXPECT_FALSE(RowFilter("ak") == RowFilter("ak|m4"));
    EXPECT_TRUE(RowFilter("Damage>x").KeepsAll());
    EXPECT_FALSE(RowFilter("ak").KeepsAll());
}

} // namespace
