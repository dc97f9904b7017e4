/*
 * Checks DiffTables, which matches an older and a newer RecordTable by identifier regardless of
 * letter case. Differences for the newer table's weapons come in its order, with a weapon's
 * changed fields in field order. Removed weapons follow in the older table's order. Each
 * difference names a line: the newer table's for added and changed weapons, the older table's for
 * removed ones. DescribeDifference writes each one as text for comparison.
 */
#include "tablediff.h"
#include "weaponlines.h"

#include <gtest/gtest.h>

using namespace weaponcompare;
using testsupport::FileOf;
using testsupport::Untidy;
using testsupport::Weapon;
using weapondata::Damage;
using weapondata::Range;

namespace {

// One comparison of two file texts and the described differences it must give, in order.
struct DiffCase {
    const char* name;
    std::string older;
    std::string newer;
    // "LINE: DESCRIPTION", the line in the table the difference names.
    std::vector<std::string> differences;
};

// A failing case names itself, not its bytes.
void PrintTo(const DiffCase& c, std::ostream* os) {
    *os << c.name;
}

class TableDiffs : public testing::TestWithParam<DiffCase> {};

// Both texts must load, or no diff can be taken.
TEST_P(TableDiffs, AreListedInTheNewerTablesOrderThenTheRemovedWeapons) {
    const std::optional<RecordTable> older = TableOfText(GetParam().older);
    const std::optional<RecordTable> newer = TableOfText(GetParam().newer);
    ASSERT_TRUE(older && newer);
    std::vector<std::string> described;
    for (const Difference& difference : DiffTables(*older, *newer))
        described.push_back(std::to_string(difference.line) + ": " +
                            DescribeDifference(difference));
    EXPECT_EQ(described, GetParam().differences);
}

const std::string SavedHeader = "# Generated with Armorist v0.9\r\n# Created 01/02/2003\r\n# "
                                "----------\r\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, TableDiffs,
    testing::Values(
        DiffCase{"SameTable", FileOf({Weapon("AK47")}), FileOf({Weapon("AK47")}), {}},
        // What a save rewrites is no difference: header, comments, blanks
        // between fields, line ends, the order of the weapons.
        DiffCase{"OnlyTheLayoutChanged",
                 "# my table\n\n" + Untidy(Weapon("AK47")) + "\n# knives\n" + Weapon("KNIFE") +
                     "\n",
                 SavedHeader + FileOf({Weapon("KNIFE"), Weapon("AK47"), "", "ENDWEAPONDATA"}),
                 {}},
        DiffCase{"ChangedFieldsInFieldOrder",
                 FileOf({Weapon("AK47"), Weapon("PISTOL")}),
                 SavedHeader +
                     FileOf({Weapon("AK47"), Weapon("PISTOL", {{Damage, "40"}, {Range, "80.0"}})}),
                 {"5: PISTOL: Range: 75.0 -> 80.0", "5: PISTOL: Damage: 19 -> 40"}},
        // Values are compared as the file holds them.
        DiffCase{"SameNumberWrittenOtherwise",
                 FileOf({Weapon("AK47")}),
                 FileOf({Weapon("AK47", {{Range, "75"}})}),
                 {"1: AK47: Range: 75.0 -> 75"}},
        DiffCase{"AddedInNewOrderRemovedInOldOrderAfter",
                 FileOf({Weapon("A"), Weapon("PISTOL"), "# gone", Weapon("B")}),
                 FileOf({Weapon("Z"), Weapon("PISTOL"), Weapon("Y")}),
                 {"1: added Z", "3: added Y", "1: removed A", "4: removed B"}},
        // Matched up to case, the identifier's new case is a change of its own.
        DiffCase{"IdentifierInAnotherCase",
                 FileOf({Weapon("Pistol", {{Damage, "25"}})}),
                 FileOf({Weapon("PISTOL", {{Damage, "40"}})}),
                 {"1: PISTOL: Identifier: Pistol -> PISTOL", "1: PISTOL: Damage: 25 -> 40"}},
        // An untitled table against nothing on disk: every weapon is added.
        DiffCase{
            "FromNothing", "", FileOf({Weapon("B"), Weapon("A")}), {"1: added B", "2: added A"}},
        DiffCase{"ToNothing", FileOf({Weapon("B")}), "# all gone\r\n", {"1: removed B"}}),
    [](const testing::TestParamInfo<DiffCase>& info) { return std::string(info.param.name); });

TEST(TableDiff, GivesEachChangedFieldWithItsValues) {
    const std::string olderText = FileOf({Weapon("PISTOL")});
    const std::string newerText = FileOf({"# x", Weapon("pistol", {{Damage, "40"}})});
    const std::optional<RecordTable> older = TableOfText(olderText);
    const std::optional<RecordTable> newer = TableOfText(newerText);
    ASSERT_TRUE(older && newer);
    EXPECT_EQ(
        DiffTables(*older, *newer),
        (std::vector<Difference>{
            {Difference::Kind::Changed, "pistol", 2, weapondata::Identifier, "PISTOL", "pistol"},
            {Difference::Kind::Changed, "pistol", 2, Damage, "19", "40"}}));
}

// An untitled document has no file: every weapon is added.
TEST(TableDiff, OfAnUntitledDocumentAddsEveryWeapon) {
    const weapondata::LineList records{Weapon("B"), Weapon("A")};
    std::vector<std::string> described;
    for (const Difference& difference : DiffTables(RecordTable(), TableOfSavedRecords(records)))
        described.push_back(std::to_string(difference.line) + ": " +
                            DescribeDifference(difference));
    EXPECT_EQ(described, (std::vector<std::string>{"4: added B", "5: added A"}));
    // Identical tables give no differences at all.
    EXPECT_TRUE(DiffTables(TableOfSavedRecords(records), TableOfSavedRecords(records)).empty());
}

// What the editor compares before a save: its lines against the file.
TEST(TableDiff, OfAnOpenDocumentNamesTheLinesASaveWrites) {
    const std::string file = FileOf({"# hand made", Weapon("AK47"), Weapon("KNIFE")});
    const std::optional<RecordTable> onDisk = TableOfText(file);
    ASSERT_TRUE(onDisk);
    const weapondata::LineList records{Weapon("AK47", {{Damage, "20"}}), Weapon("SHOTGUN")};
    std::vector<std::string> described;
    for (const Difference& difference : DiffTables(*onDisk, TableOfSavedRecords(records)))
        described.push_back(std::to_string(difference.line) + ": " +
                            DescribeDifference(difference));
    EXPECT_EQ(described, (std::vector<std::string>{"4: AK47: Damage: 19 -> 20", "5: added SHOTGUN",
                                                   "3: removed KNIFE"}));
}

} // namespace
