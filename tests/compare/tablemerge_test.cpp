/*
 * Checks the three-way merge of weapon tables. Each case joins the base, ours and theirs lines
 * into file text, reads each one into a record table and merges the three. It then writes the
 * result with a fixed date and compares it byte for byte with the expected file. The conflict list
 * is checked twice: as the "LINE: DESCRIPTION" strings each case expects, and against the file
 * checker, which must refuse a file holding conflict blocks and report each block at the line the
 * merge gave. Two further tests pass custom side labels and compare the raw Conflict values.
 */
#include "filecheck.h"
#include "tablemerge.h"
#include "weaponfile.h"
#include "weaponlines.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace weaponcompare;
using testsupport::FileOf;
using testsupport::Untidy;
using testsupport::Weapon;
using weapondata::Damage;
using weapondata::Range;
using weapondata::Reload;

namespace {

// The header built in WrittenMerge spells out this same date, so the two have to change together
// or every case fails on the header.
constexpr std::string_view Date = "01/02/2003";

// The whole merged file, byte for byte: the lines between header and
// terminator are the case's.
std::string WrittenMerge(const std::vector<std::string>& lines) {
    return "# Generated with Armorist v0.9\r\n# Created 01/02/2003\r\n# ----------\r\n" +
           FileOf(lines) + "\r\nENDWEAPONDATA\r\n";
}

// The merge's text with the fixed date.
std::string MergedText(const MergedTable& merged) {
    // The views point into merged.lines, so they are only good while merged lives; WrittenFileText
    // gets them for the duration of this call.
    const std::vector<std::string_view> lines(merged.lines.begin(), merged.lines.end());
    return weapondata::WrittenFileText(lines, Date);
}

// One merge case: merged is the expected body between header and terminator, and conflicts lists
// what DescribeConflict gives with default labels, prefixed by the conflict's line.
struct MergeCase {
    const char* name;
    std::vector<std::string> base;
    std::vector<std::string> ours;
    std::vector<std::string> theirs;
    std::vector<std::string> merged;
    // "LINE: DESCRIPTION"
    std::vector<std::string> conflicts;
};

// A failing case names itself, not its bytes.
void PrintTo(const MergeCase& c, std::ostream* os) {
    *os << c.name;
}

class TableMerges : public testing::TestWithParam<MergeCase> {};

// Every case runs the whole path: parse, merge, write, describe, then check the written text as
// the editor's checker would.
TEST_P(TableMerges, WriteTheMergedFileByteForByte) {
    const MergeCase& merge = GetParam();
    const std::string baseText = FileOf(merge.base);
    const std::string oursText = FileOf(merge.ours);
    const std::string theirsText = FileOf(merge.theirs);
    // TableOfText gives an empty optional when a text cannot be read as a table; the ASSERT below
    // stops the case before any of them is dereferenced.
    const std::optional<RecordTable> base = TableOfText(baseText);
    const std::optional<RecordTable> ours = TableOfText(oursText);
    const std::optional<RecordTable> theirs = TableOfText(theirsText);
    ASSERT_TRUE(base && ours && theirs);
    // Without labels, the block markers read ours, base and theirs, as in the expected bodies of
    // the cases.
    const MergedTable merged = MergeTables(*base, *ours, *theirs);
    const std::string text = MergedText(merged);
    EXPECT_EQ(text, WrittenMerge(merge.merged));

    // Default MergeLabels give the side names "ours", "theirs" and "base" seen in the expected
    // strings.
    std::vector<std::string> described;
    for (const Conflict& conflict : merged.conflicts)
        described.push_back(std::to_string(conflict.line) + ": " +
                            DescribeConflict(conflict, MergeLabels{}));
    EXPECT_EQ(described, merge.conflicts);
    // A clean merge loads; every conflict block keeps the file from loading
    // and is named by the checker where the conflict is reported.
    const weaponcheck::FileCheck check = weaponcheck::CheckText(text);
    // Loads must be true exactly when the case expects no conflict, and warnings stay at zero
    // either way, so conflict markers may never be reported as mere warnings.
    EXPECT_EQ(check.Loads(), merge.conflicts.empty());
    EXPECT_EQ(check.warnings, 0);
    for (const Conflict& conflict : merged.conflicts) {
        // Only the message's start is compared, up to "to ", so the block's end line reported by
        // the checker is left free.
        const auto named = std::find_if(
            check.findings.begin(), check.findings.end(), [&](const weaponcheck::Finding& f) {
                return f.line == conflict.line &&
                       f.message.starts_with("unresolved merge conflict (lines " +
                                             std::to_string(conflict.line) + " to ");
            });
        EXPECT_NE(named, check.findings.end()) << conflict.line;
    }
}

// Weapons with no overridden field; the cases build changed ones with Weapon(name, {{field,
// value}}) and compare them against these.
const std::string P = Weapon("PISTOL");
const std::string K = Weapon("KNIFE");
const std::string R = Weapon("RIFLE");
const std::string A = Weapon("AXE");

// The last argument names each instantiated test after MergeCase::name, so a failure is listed by
// case name.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableMerges,
    testing::Values(
        // The tables' layout goes; the merge is written as the editor saves.
        MergeCase{"SameTableOnAllThreeSides",
                  {"# mine", Untidy(P), "", Untidy(K), "ENDWEAPONDATA"},
                  {"# mine", Untidy(P), "", Untidy(K), "ENDWEAPONDATA"},
                  {"# mine", Untidy(P), "", Untidy(K), "ENDWEAPONDATA"},
                  {P, K},
                  {}},
        MergeCase{"ChangedInOurs",
                  {P, K},
                  {Weapon("PISTOL", {{Damage, "40"}}), K},
                  {Untidy(P), K},
                  {Weapon("PISTOL", {{Damage, "40"}}), K},
                  {}},
        MergeCase{"ChangedInTheirs",
                  {P, K},
                  {P, K},
                  {P, Weapon("KNIFE", {{Damage, "40"}})},
                  {P, Weapon("KNIFE", {{Damage, "40"}})},
                  {}},
        MergeCase{"ChangedAlikeOnBothSides",
                  {P},
                  {Weapon("PISTOL", {{Damage, "40"}})},
                  {Weapon("PISTOL", {{Damage, "40"}})},
                  {Weapon("PISTOL", {{Damage, "40"}})},
                  {}},
        MergeCase{"DifferentFieldsOfOneWeapon",
                  {P},
                  {Weapon("PISTOL", {{Damage, "40"}})},
                  {Weapon("PISTOL", {{Reload, "900"}})},
                  {Weapon("PISTOL", {{Damage, "40"}, {Reload, "900"}})},
                  {}},
        // Both sides' lines hold the fields that merged.
        MergeCase{"OneFieldChangedDifferently",
                  {P, K},
                  {Weapon("PISTOL", {{Damage, "40"}, {Reload, "900"}}), K},
                  {Weapon("PISTOL", {{Damage, "50"}, {Range, "80.0"}}), K},
                  {"<<<<<<< ours",
                   Weapon("PISTOL", {{Range, "80.0"}, {Damage, "40"}, {Reload, "900"}}),
                   "||||||| base", P,
                   "=======", Weapon("PISTOL", {{Range, "80.0"}, {Damage, "50"}, {Reload, "900"}}),
                   ">>>>>>> theirs", K},
                  {"4: PISTOL Damage: ours 40, theirs 50, base 19"}},
        MergeCase{"TwoFieldsOfOneWeaponInFieldOrder",
                  {P},
                  {Weapon("PISTOL", {{Damage, "40"}, {Range, "1.0"}})},
                  {Weapon("PISTOL", {{Damage, "50"}, {Range, "2.0"}})},
                  {"<<<<<<< ours", Weapon("PISTOL", {{Damage, "40"}, {Range, "1.0"}}),
                   "||||||| base", P, "=======", Weapon("PISTOL", {{Damage, "50"}, {Range, "2.0"}}),
                   ">>>>>>> theirs"},
                  {"4: PISTOL Range: ours 1.0, theirs 2.0, base 75.0",
                   "4: PISTOL Damage: ours 40, theirs 50, base 19"}},
        // The second block's line counts the lines of the first.
        MergeCase{"TwoWeaponsInConflict",
                  {P, K},
                  {Weapon("PISTOL", {{Damage, "40"}}), Weapon("KNIFE", {{Damage, "5"}})},
                  {Weapon("PISTOL", {{Damage, "50"}}), Weapon("KNIFE", {{Damage, "6"}})},
                  {"<<<<<<< ours", Weapon("PISTOL", {{Damage, "40"}}), "||||||| base", P,
                   "=======", Weapon("PISTOL", {{Damage, "50"}}), ">>>>>>> theirs", "<<<<<<< ours",
                   Weapon("KNIFE", {{Damage, "5"}}), "||||||| base", K,
                   "=======", Weapon("KNIFE", {{Damage, "6"}}), ">>>>>>> theirs"},
                  {"4: PISTOL Damage: ours 40, theirs 50, base 19",
                   "11: KNIFE Damage: ours 5, theirs 6, base 19"}},
        // Ours' order, then theirs' new weapons in theirs' order.
        MergeCase{"AddedOnEachSide", {P}, {K, P}, {P, R, A}, {K, P, R, A}, {}},
        MergeCase{"AddedAlikeOnBothSides", {P}, {P, K}, {K, Untidy(P)}, {P, K}, {}},
        MergeCase{"AddedDifferentlyOnBothSides",
                  {P},
                  {P, Weapon("KNIFE", {{Damage, "5"}})},
                  {Weapon("KNIFE", {{Damage, "6"}}), P},
                  {P, "<<<<<<< ours", Weapon("KNIFE", {{Damage, "5"}}), "||||||| base",
                   "=======", Weapon("KNIFE", {{Damage, "6"}}), ">>>>>>> theirs"},
                  {"5: KNIFE Damage: ours 5, theirs 6, added in both"}},
        // Unchanged includes rewritten with other blanks.
        MergeCase{
            "RemovedOnOneSideUnchangedOnTheOther", {P, K, R}, {P, R}, {P, Untidy(K)}, {P}, {}},
        MergeCase{"RemovedOnBothSides", {P, K}, {P}, {P}, {P}, {}},
        MergeCase{"RemovedInOursChangedInTheirs",
                  {P, K},
                  {P},
                  {Weapon("KNIFE", {{Damage, "40"}}), P},
                  {P, "<<<<<<< ours", "||||||| base", K,
                   "=======", Weapon("KNIFE", {{Damage, "40"}}), ">>>>>>> theirs"},
                  {"5: KNIFE: removed in ours, changed in theirs"}},
        MergeCase{"ChangedInOursRemovedInTheirs",
                  {P, K},
                  {Weapon("KNIFE", {{Damage, "40"}}), P},
                  {P},
                  {"<<<<<<< ours", Weapon("KNIFE", {{Damage, "40"}}), "||||||| base", K,
                   "=======", ">>>>>>> theirs", P},
                  {"4: KNIFE: changed in ours, removed in theirs"}},
        // Weapons match up to case; a new case is a change of field 1.
        MergeCase{"IdentifiersInAnotherCase",
                  {Weapon("Pistol"), Weapon("knife")},
                  {Weapon("PISTOL"), Weapon("knife", {{Damage, "40"}})},
                  {Weapon("Pistol", {{Damage, "40"}}), Weapon("KNIFE")},
                  {Weapon("PISTOL", {{Damage, "40"}}), Weapon("KNIFE", {{Damage, "40"}})},
                  {}},
        MergeCase{"AddedOnBothSidesInAnotherCase",
                  {},
                  {Weapon("Knife")},
                  {Weapon("KNIFE")},
                  {"<<<<<<< ours", Weapon("Knife"), "||||||| base", "=======", Weapon("KNIFE"),
                   ">>>>>>> theirs"},
                  {"4: Knife Identifier: ours Knife, theirs KNIFE, added in both"}},
        // Where a weapon stands is no change: ours' order is kept.
        MergeCase{"WeaponMoved",
                  {P, K, R},
                  {K, R, P},
                  {R, P, Weapon("KNIFE", {{Damage, "40"}})},
                  {Weapon("KNIFE", {{Damage, "40"}}), R, P},
                  {}},
        MergeCase{"AllEmpty", {}, {"# nothing"}, {}, {}, {}}),
    [](const testing::TestParamInfo<MergeCase>& info) { return std::string(info.param.name); });

// Given labels replace ours, base and theirs both in the block markers and in the descriptions.
// The KNIFE block has an empty ours part because HEAD removed the weapon while feature changed it.
TEST(TableMerge, LabelsNameTheSidesInTheBlockAndTheMessages) {
    const std::string base = FileOf({Weapon("PISTOL"), Weapon("KNIFE")});
    const std::string ours = FileOf({Weapon("PISTOL", {{Damage, "40"}})});
    const std::string theirs =
        FileOf({Weapon("PISTOL", {{Damage, "50"}}), Weapon("KNIFE", {{Damage, "1"}})});
    const MergeLabels labels{"HEAD", "merged common ancestors", "feature"};
    const MergedTable merged =
        MergeTables(*TableOfText(base), *TableOfText(ours), *TableOfText(theirs), labels);
    EXPECT_EQ(MergedText(merged),
              WrittenMerge({"<<<<<<< HEAD", Weapon("PISTOL", {{Damage, "40"}}),
                            "||||||| merged common ancestors", Weapon("PISTOL"),
                            "=======", Weapon("PISTOL", {{Damage, "50"}}), ">>>>>>> feature",
                            "<<<<<<< HEAD", "||||||| merged common ancestors", Weapon("KNIFE"),
                            "=======", Weapon("KNIFE", {{Damage, "1"}}), ">>>>>>> feature"}));
    // The ASSERT guards the two indexed reads below; with fewer conflicts they would read past the
    // vector.
    ASSERT_EQ(merged.conflicts.size(), 2u);
    EXPECT_EQ(DescribeConflict(merged.conflicts[0], labels),
              "PISTOL Damage: HEAD 40, feature 50, merged common ancestors 19");
    EXPECT_EQ(DescribeConflict(merged.conflicts[1], labels),
              "KNIFE: removed in HEAD, changed in feature");
}

// The raw Conflict holds the kind, the weapon, its line (4, the first after the header), the
// field, the ours and theirs values and the base value, here the default damage.
TEST(TableMerge, GivesEachConflictWithItsValues) {
    const std::string base = FileOf({Weapon("PISTOL")});
    const std::string ours = FileOf({Weapon("PISTOL", {{Damage, "40"}})});
    const std::string theirs = FileOf({Weapon("PISTOL", {{Damage, "50"}})});
    const MergedTable merged =
        MergeTables(*TableOfText(base), *TableOfText(ours), *TableOfText(theirs));
    EXPECT_EQ(merged.conflicts, (std::vector<Conflict>{{Conflict::Kind::Field, "PISTOL", 4, Damage,
                                                        "40", "50", std::string("19")}}));
}

} // namespace
