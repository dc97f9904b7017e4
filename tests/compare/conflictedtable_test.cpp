/*
 * Checks that a merged weapon table written with conflict blocks reads back as rows that can be
 * decided one at a time. Most cases build base, ours and theirs tables from weapon lines, merge
 * them with MergeTables and write the merged lines as file text. ConflictedTable::Read then parses
 * that text, and its rows must equal the conflicts the merge reported. Decide takes a side or a
 * typed value for a row, and Lines gives the resolved table. OpenDecidedTable loads the result
 * into a WeaponDocument whose undo history holds one step for each decision that changed a line.
 * Other cases cover refused decisions, blocks the merge would not write, and texts Read refuses
 * outright.
 */
#include "conflictedtable.h"
#include "tempdir.h"
#include "weaponfile.h"
#include "weaponlines.h"

#include <gtest/gtest.h>

using namespace weaponcompare;
using testsupport::FileOf;
using testsupport::Untidy;
using testsupport::Weapon;
using weapondata::Damage;
using weapondata::Range;
using weapondata::Reload;

namespace {

using Side = Decision::Side;

// Unchanged default lines for PISTOL and KNIFE, the starting weapons most cases change on one side
// or both.
const std::string P = Weapon("PISTOL");
const std::string K = Weapon("KNIFE");

// The merge's whole file, as armorist-table merge writes it.
std::string MergedFile(const std::vector<std::string>& base, const std::vector<std::string>& ours,
                       const std::vector<std::string>& theirs, MergedTable* merged,
                       const MergeLabels& labels = {}) {
    // Each side is turned into file text and read back, so the merge sees tables as they are read
    // from files; TableOfText is dereferenced unchecked, so every side a case gives must be
    // loadable text.
    const std::string baseText = FileOf(base);
    const std::string oursText = FileOf(ours);
    const std::string theirsText = FileOf(theirs);
    *merged = MergeTables(*TableOfText(baseText), *TableOfText(oursText),
                          *TableOfText(theirsText), labels);
    // The merged lines are viewed rather than copied, and WrittenFileText writes them with the
    // fixed date, so the header lines come before the blocks and shift their line numbers.
    const std::vector<std::string_view> lines(merged->lines.begin(), merged->lines.end());
    return weapondata::WrittenFileText(lines, "01/02/2003");
}

// One merge to resolve: the three sides as weapon lines, the decisions to give, and the table
// those decisions must produce.
struct ResolveCase {
    const char* name;
    std::vector<std::string> base;
    std::vector<std::string> ours;
    std::vector<std::string> theirs;
    // One per row, in row order.
    std::vector<Decision> decisions;
    // The expected table lines in order; with no decisions this is the merge's own result, since
    // there is nothing left to decide.
    std::vector<std::string> resolved;
};

// gtest prints a failing parameter through PrintTo, so only the case name appears and the long
// weapon lines stay out of the message.
void PrintTo(const ResolveCase& c, std::ostream* os) {
    *os << c.name;
}

class ResolvedMerges : public testing::TestWithParam<ResolveCase> {};

// The rows read back are the conflicts the merge reported, and the
// decisions give the table line by line.
TEST_P(ResolvedMerges, ReadTheMergesConflictsAndWriteTheDecidedLines) {
    const ResolveCase& c = GetParam();
    MergedTable merged;
    const std::string text = MergedFile(c.base, c.ours, c.theirs, &merged);
    // The text is the merge's whole file, header included, so Read must skip the header and find
    // the blocks where the merge put them.
    std::optional<ConflictedTable> table = ConflictedTable::Read(text);
    ASSERT_TRUE(table);
    // Reading back must give exactly the conflicts the merge recorded, in the same order, so
    // writing blocks loses nothing.
    EXPECT_EQ(table->Rows(), merged.conflicts);
    // Every block here was written by the merge, so none is left over as a block Read could not
    // turn into a row.
    EXPECT_TRUE(table->OtherBlocks().empty());
    ASSERT_EQ(table->Rows().size(), c.decisions.size());
    // A merge with no conflicts counts as decided from the start; any conflict leaves the table
    // undecided until each row gets a decision.
    EXPECT_EQ(table->AllDecided(), c.decisions.empty());
    // Decisions go in row order, and the row index is printed if one is refused.
    for (std::size_t row = 0; row < c.decisions.size(); ++row)
        EXPECT_TRUE(table->Decide(row, c.decisions[row])) << row;
    EXPECT_TRUE(table->AllDecided());
    EXPECT_EQ(table->Lines(), c.resolved);
}

// Changes made on one side only merge by themselves, such as the Reload of 900 that only one side
// set, so only differing fields and weapons become rows. In TwoFieldsOfOneWeaponFromDifferentSides
// the Range row comes before the Damage row, so Theirs gives Range 2.0 and Ours gives Damage 40.
// In AddedDifferentlyOnBothSides, KNIFE added by both sides is one row and keeps its place after
// PISTOL. In IdentifierAddedInAnotherCase, Knife and KNIFE match as one weapon, and a typed value
// can rename it. RemovedInTheirsTakesBase restores KNIFE before PISTOL, where its block stands.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResolvedMerges,
    testing::Values(
        ResolveCase{"NoConflicts", {P, K}, {Untidy(P), K}, {P}, {}, {P}},
        // The merged Reload stays whichever side is taken.
        ResolveCase{"FieldTakesOurs",
                    {P, K},
                    {Weapon("PISTOL", {{Damage, "40"}}), Untidy(K)},
                    {Weapon("PISTOL", {{Damage, "50"}, {Reload, "900"}}), K},
                    {{Side::Ours, {}}},
                    {Weapon("PISTOL", {{Damage, "40"}, {Reload, "900"}}), K}},
        ResolveCase{"FieldTakesTheirs",
                    {P},
                    {Weapon("PISTOL", {{Damage, "40"}, {Reload, "900"}})},
                    {Weapon("PISTOL", {{Damage, "50"}})},
                    {{Side::Theirs, {}}},
                    {Weapon("PISTOL", {{Damage, "50"}, {Reload, "900"}})}},
        ResolveCase{"FieldTakesBase",
                    {P},
                    {Weapon("PISTOL", {{Damage, "40"}, {Reload, "900"}})},
                    {Weapon("PISTOL", {{Damage, "50"}})},
                    {{Side::Base, {}}},
                    {Weapon("PISTOL", {{Reload, "900"}})}},
        ResolveCase{"FieldTakesATypedValue",
                    {P},
                    {Weapon("PISTOL", {{Damage, "40"}})},
                    {Weapon("PISTOL", {{Damage, "50"}})},
                    {{Side::Typed, "45"}},
                    {Weapon("PISTOL", {{Damage, "45"}})}},
        ResolveCase{"TwoFieldsOfOneWeaponFromDifferentSides",
                    {P},
                    {Weapon("PISTOL", {{Damage, "40"}, {Range, "1.0"}})},
                    {Weapon("PISTOL", {{Damage, "50"}, {Range, "2.0"}})},
                    {{Side::Theirs, {}}, {Side::Ours, {}}},
                    {Weapon("PISTOL", {{Damage, "40"}, {Range, "2.0"}})}},
        ResolveCase{"AddedDifferentlyOnBothSides",
                    {P},
                    {P, Weapon("KNIFE", {{Damage, "5"}})},
                    {Weapon("KNIFE", {{Damage, "6"}}), P},
                    {{Side::Theirs, {}}},
                    {P, Weapon("KNIFE", {{Damage, "6"}})}},
        ResolveCase{"IdentifierAddedInAnotherCase",
                    {},
                    {Weapon("Knife")},
                    {Weapon("KNIFE")},
                    {{Side::Typed, "KNIFE_2"}},
                    {Weapon("KNIFE_2")}},
        ResolveCase{"RemovedInOursTakesOurs",
                    {P, K},
                    {P},
                    {Weapon("KNIFE", {{Damage, "40"}}), P},
                    {{Side::Ours, {}}},
                    {P}},
        ResolveCase{"RemovedInOursTakesTheirs",
                    {P, K},
                    {P},
                    {Weapon("KNIFE", {{Damage, "40"}}), P},
                    {{Side::Theirs, {}}},
                    {P, Weapon("KNIFE", {{Damage, "40"}})}},
        ResolveCase{"RemovedInTheirsTakesBase",
                    {P, K},
                    {Weapon("KNIFE", {{Damage, "40"}}), P},
                    {P},
                    {{Side::Base, {}}},
                    {K, P}},
        ResolveCase{"RemovedInTheirsTakesTheirs",
                    {P, K},
                    {Weapon("KNIFE", {{Damage, "40"}}), P},
                    {P},
                    {{Side::Theirs, {}}},
                    {P}},
        ResolveCase{"TwoBlocks",
                    {P, K},
                    {Weapon("PISTOL", {{Damage, "40"}}), Weapon("KNIFE", {{Damage, "5"}})},
                    {Weapon("PISTOL", {{Damage, "50"}})},
                    {{Side::Theirs, {}}, {Side::Ours, {}}},
                    {Weapon("PISTOL", {{Damage, "50"}}), Weapon("KNIFE", {{Damage, "5"}})}}),
    [](const testing::TestParamInfo<ResolveCase>& info) { return std::string(info.param.name); });

// The three labels are passed to the merge so its markers carry them, and Read must still take the
// markers as block boundaries.
TEST(ConflictedTable, LabelsAndTheBlocksLinesAreKept) {
    MergedTable merged;
    const std::string text =
        MergedFile({P, K}, {Weapon("PISTOL", {{Damage, "40"}})},
                   {Weapon("PISTOL", {{Damage, "50"}}), Weapon("KNIFE", {{Damage, "1"}})}, &merged,
                   {"HEAD", "merged common ancestors", "feature"});
    const std::optional<ConflictedTable> table = ConflictedTable::Read(text);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->Rows(), merged.conflicts);
    ASSERT_EQ(table->Rows().size(), 2u);
    // LineSpan holds a block's first and last file lines, both inclusive. The PISTOL Damage block
    // starts after the three header lines and runs for seven lines, from the ours marker to the
    // end marker: 4 to 10. The KNIFE block has no ours line, so it runs six lines: 11 to 16.
    EXPECT_EQ(table->BlockOf(0), (LineSpan{4, 10}));
    EXPECT_EQ(table->BlockOf(1), (LineSpan{11, 16}));
}

// Undecided rows count as the base, or as ours where the base lacks the
// weapon: what the table is before any decision.
TEST(ConflictedTable, UndecidedRowsTakeTheBaseOrOurs) {
    // PISTOL Damage differs on all three sides, and AXE was added by both sides with different
    // Damage. KNIFE was removed on both sides, so its removal merges without a row.
    MergedTable merged;
    const std::string text =
        MergedFile({P, K}, {Weapon("PISTOL", {{Damage, "40"}}), Weapon("AXE", {{Damage, "5"}})},
                   {Weapon("PISTOL", {{Damage, "50"}}), Weapon("AXE", {{Damage, "6"}})}, &merged);
    std::optional<ConflictedTable> table = ConflictedTable::Read(text);
    ASSERT_TRUE(table);
    ASSERT_EQ(table->Rows().size(), 2u);
    // Row 0 starts on the base because PISTOL is in the base; row 1 starts on ours because AXE is
    // not in the base.
    EXPECT_EQ(table->StartingSide(0), Side::Base);
    EXPECT_EQ(table->StartingSide(1), Side::Ours);
    EXPECT_FALSE(table->AllDecided());
    // Undecided rows still give lines: PISTOL as the base has it and AXE with the Damage of 5 that
    // ours gave it.
    EXPECT_EQ(table->Lines(), (std::vector<std::string>{P, Weapon("AXE", {{Damage, "5"}})}));
    // DecideAll puts every row on the given side in one call.
    table->DecideAll(Side::Theirs);
    EXPECT_TRUE(table->AllDecided());
    EXPECT_EQ(table->Lines(), (std::vector<std::string>{Weapon("PISTOL", {{Damage, "50"}}),
                                                        Weapon("AXE", {{Damage, "6"}})}));
    // An empty decision is accepted, and it returns row 1 to undecided rather than picking a side.
    EXPECT_TRUE(table->Decide(1, {}));
    EXPECT_FALSE(table->AllDecided());
}

// The lines as the editor loads them: in normal form, comments gone.
TEST(ConflictedTable, LinesAreInNormalForm) {
    // The block has an untidy PISTOL on the ours side, the base PISTOL, and nothing for theirs, so
    // theirs removed the weapon. The comment line outside the block is also input for Read.
    const std::string text = FileOf({"# mine", Untidy(K), "<<<<<<< ours", Untidy(P), "||||||| base",
                                     P, "=======", ">>>>>>> theirs"});
    std::optional<ConflictedTable> table = ConflictedTable::Read(text);
    ASSERT_TRUE(table);
    ASSERT_EQ(table->Rows().size(), 1u);
    EXPECT_EQ(table->Rows()[0].kind, Conflict::Kind::RemovedByTheirs);
    EXPECT_TRUE(table->Decide(0, {Side::Ours, {}}));
    // The comment is gone and both untidy lines come back in normal form, with KNIFE first as in
    // the file.
    EXPECT_EQ(table->Lines(), (std::vector<std::string>{K, P}));
}

// Opened in a document, the decided table is the file's own with unsaved
// changes, and each decision that changes a line is one step back.
TEST(ConflictedTable, OpensWithEachDecisionAsOneStepOfTheHistory) {
    MergedTable merged;
    // Four rows result, and AXE, added only by theirs, merges without a row. KNIFE is removed by
    // ours but given Damage 5 by theirs, and BOW is given Damage 1 by ours but removed by theirs.
    const std::string text = MergedFile(
        {P, K, Weapon("BOW")},
        {Weapon("PISTOL", {{Damage, "40"}, {Range, "1.0"}}), Weapon("BOW", {{Damage, "1"}})},
        {Weapon("PISTOL", {{Damage, "50"}, {Range, "2.0"}}), Weapon("KNIFE", {{Damage, "5"}}),
         Weapon("AXE")},
        &merged);
    std::optional<ConflictedTable> table = ConflictedTable::Read(text);
    ASSERT_TRUE(table);
    // PISTOL Range, PISTOL Damage, BOW removed in theirs, KNIFE removed in ours.
    ASSERT_EQ(table->Rows().size(), 4u);
    // StartingLines holds the undecided rows on their starting sides: the base PISTOL, BOW and
    // KNIFE as the base has them, and the merged AXE.
    const std::vector<std::string> starting = table->StartingLines();
    EXPECT_EQ(starting, (std::vector<std::string>{P, Weapon("BOW"), K, Weapon("AXE")}));
    EXPECT_TRUE(table->Decide(0, {Side::Typed, "3.5"}));
    // Damage stays on the base, so the decided lines differ from the starting lines in three
    // places: PISTOL Range, BOW removed, and KNIFE with Damage 5.
    EXPECT_TRUE(table->Decide(1, {Side::Base, {}})); // the starting side: no step
    EXPECT_TRUE(table->Decide(2, {Side::Theirs, {}}));
    EXPECT_TRUE(table->Decide(3, {Side::Theirs, {}}));

    testsupport::TempDir dir;
    const std::string path = dir.File("weapon.dat");
    weapondata::WeaponDocument document;
    // The document takes the path as its file name and replays the steps as its history, so undo
    // walks back from the decided table to the starting lines.
    OpenDecidedTable(*table, document, path, {}, text);
    EXPECT_EQ(document.CurrentFileName(), path);
    EXPECT_EQ(document.WeaponLines().AsVector(), table->Lines());
    EXPECT_TRUE(document.Modified());
    // Each undo takes back one decision, the latest first: the KNIFE Damage 5 line, then the BOW
    // removal, then the Range of 3.5. The document counts as modified at every step.
    const std::vector<std::vector<std::string>> back{
        {Weapon("PISTOL", {{Range, "3.5"}}), K, Weapon("AXE")},
        {Weapon("PISTOL", {{Range, "3.5"}}), Weapon("BOW"), K, Weapon("AXE")},
        starting};
    for (const std::vector<std::string>& lines : back) {
        ASSERT_TRUE(document.CanUndo());
        document.Undo();
        EXPECT_EQ(document.WeaponLines().AsVector(), lines);
        EXPECT_TRUE(document.Modified());
    }
    // Three undos empty the history, one for each decision that changed a line; the Damage
    // decision added no step.
    EXPECT_FALSE(document.CanUndo());
    // Redoing every step must lead back to the decided lines.
    while (document.CanRedo())
        document.Redo();
    EXPECT_EQ(document.WeaponLines().AsVector(), table->Lines());
}

// A weapon decided removed goes from where its block stands, as one step.
TEST(ConflictedTable, AWeaponDecidedRemovedGoesInOneStep) {
    // The block has no ours line, KNIFE as its base and KNIFE with Damage 5 as theirs, so ours
    // removed the weapon. It stands between PISTOL and AXE.
    const std::string text = FileOf({P, "<<<<<<< ours", "||||||| base", K, "=======",
                                     Weapon("KNIFE", {{Damage, "5"}}), ">>>>>>> theirs",
                                     Weapon("AXE")});
    std::optional<ConflictedTable> table = ConflictedTable::Read(text);
    ASSERT_TRUE(table);
    ASSERT_EQ(table->Rows().size(), 1u);
    EXPECT_TRUE(table->Decide(0, {Side::Ours, {}}));
    ASSERT_EQ(table->Steps().size(), 1u);
    // A step gives the zero-based position of the line it changes among the table's lines: KNIFE
    // is second, after PISTOL. An empty line means the line is removed.
    EXPECT_EQ(table->Steps()[0].index, 1);
    EXPECT_FALSE(table->Steps()[0].line);
    weapondata::WeaponDocument document;
    OpenDecidedTable(*table, document, "weapon.dat", {}, text);
    EXPECT_EQ(document.WeaponLines().AsVector(), (std::vector<std::string>{P, Weapon("AXE")}));
    // One undo puts KNIFE back at the position it was removed from.
    document.Undo();
    EXPECT_EQ(document.WeaponLines().AsVector(), (std::vector<std::string>{P, K, Weapon("AXE")}));
}

// A row and a decision that Decide must refuse for that row.
struct RefusedDecision {
    const char* name;
    std::size_t row;
    Decision decision;
};

void PrintTo(const RefusedDecision& c, std::ostream* os) {
    *os << c.name;
}

class RefusedDecisions : public testing::TestWithParam<RefusedDecision> {};

// Rows: 0 PISTOL Damage (with base), 1 PISTOL Animation1, 2 AXE Flags
// (added in both), 3 KNIFE removed in ours.
TEST_P(RefusedDecisions, LeaveTheRowAsItWas) {
    // Every row is first decided for ours, so the test can check that a refused decision keeps the
    // earlier one rather than clearing it.
    MergedTable merged;
    const std::string text = MergedFile(
        {P, K},
        {Weapon("PISTOL", {{Damage, "40"}, {weapondata::Animation1, "a"}}),
         Weapon("AXE", {{weapondata::Flags, "1"}})},
        {Weapon("PISTOL", {{Damage, "50"}, {weapondata::Animation1, "b"}}),
         Weapon("KNIFE", {{Damage, "1"}}), Weapon("AXE", {{weapondata::Flags, "2"}})},
        &merged);
    std::optional<ConflictedTable> table = ConflictedTable::Read(text);
    ASSERT_TRUE(table);
    ASSERT_EQ(table->Rows().size(), 4u);
    const RefusedDecision& c = GetParam();
    ASSERT_TRUE(table->Decide(c.row, {Side::Ours, {}}));
    // Allows answers the same question as Decide without changing the row.
    EXPECT_FALSE(table->Allows(c.row, c.decision));
    EXPECT_FALSE(table->Decide(c.row, c.decision));
    EXPECT_EQ(table->DecisionAt(c.row), (Decision{Side::Ours, {}}));
}

// A base side is refused for AXE because the base lacks it. Damage takes only a whole number. A
// typed value must be exactly one non-empty field, so an empty value and "4 5" are both refused.
// Animation1 refuses a dash. Flags refuses 4294967296, one more than the largest 32-bit unsigned
// value. Row 3 concerns a whole removed weapon, so it takes no typed value.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedDecisions,
    testing::Values(RefusedDecision{"BaseOfAWeaponAddedInBoth", 2, {Side::Base, {}}},
                    RefusedDecision{"DecimalForAWholeNumber", 0, {Side::Typed, "4.5"}},
                    RefusedDecision{"EmptyValue", 0, {Side::Typed, ""}},
                    RefusedDecision{"TwoValues", 0, {Side::Typed, "4 5"}},
                    RefusedDecision{"NameWithADash", 1, {Side::Typed, "a-b"}},
                    RefusedDecision{"FlagsPast32Bits", 2, {Side::Typed, "4294967296"}},
                    RefusedDecision{"ValueForARemovedWeapon", 3, {Side::Typed, "1"}}),
    [](const testing::TestParamInfo<RefusedDecision>& info) {
        return std::string(info.param.name);
    });

// A block the merge would not write, given as the lines placed between PISTOL and KNIFE.
struct OtherBlockCase {
    const char* name;
    std::vector<std::string> block;
};

void PrintTo(const OtherBlockCase& c, std::ostream* os) {
    *os << c.name;
}

class OtherBlocks : public testing::TestWithParam<OtherBlockCase> {};

// A block a merge would not write is left as it stands, named by its lines;
// the rest of the table still reads.
TEST_P(OtherBlocks, AreKeptAsTheyStand) {
    const std::vector<std::string>& block = GetParam().block;
    std::vector<std::string> lines{"# top", P};
    lines.insert(lines.end(), block.begin(), block.end());
    lines.push_back(K);
    const std::string text = FileOf(lines);
    const std::optional<ConflictedTable> table = ConflictedTable::Read(text);
    ASSERT_TRUE(table);
    EXPECT_TRUE(table->Rows().empty());
    EXPECT_EQ(table->OtherBlocks(),
              (std::vector<LineSpan>{{3, 2 + static_cast<int>(block.size())}}));
    std::vector<std::string> expected{P};
    expected.insert(expected.end(), block.begin(), block.end());
    expected.push_back(K);
    // A block that does not read as a merge block is kept line for line, markers included, between
    // the normalized weapons, while the comment above it is dropped.
    EXPECT_EQ(table->Lines(), expected);
}

const std::string P40 = Weapon("PISTOL", {{Damage, "40"}});
const std::string P50 = Weapon("PISTOL", {{Damage, "50"}});

// Each case breaks one rule a merge block keeps: a base section, exactly one record line on each
// side that has one, one weapon named on all sides, sides that differ after normalizing, and
// markers in ours, base, theirs order. In NothingButBase both sides removed the weapon, which a
// merge settles without a block.
INSTANTIATE_TEST_SUITE_P(
    Cases, OtherBlocks,
    testing::Values(
        OtherBlockCase{"WithoutBase", {"<<<<<<< HEAD", P40, "=======", P50, ">>>>>>> b"}},
        OtherBlockCase{"TwoLinesOnASide",
                       {"<<<<<<< ours", P40, K, "||||||| base", P, "=======", P50, ">>>>>>> b"}},
        OtherBlockCase{"NotARecord",
                       {"<<<<<<< ours", "# mine", "||||||| base", P, "=======", P50, ">>>>>>> b"}},
        OtherBlockCase{"ShortRecord",
                       {"<<<<<<< ours", "PISTOL 1", "||||||| base", P, "=======", P50, ">>>>>>> b"}},
        OtherBlockCase{"DifferentWeapons",
                       {"<<<<<<< ours", P40, "||||||| base", P, "=======", K, ">>>>>>> b"}},
        OtherBlockCase{"BaseOfAnotherWeapon",
                       {"<<<<<<< ours", P40, "||||||| base", K, "=======", P50, ">>>>>>> b"}},
        OtherBlockCase{"SidesAlike",
                       {"<<<<<<< ours", P40, "||||||| base", P, "=======", Untidy(P40),
                        ">>>>>>> b"}},
        OtherBlockCase{"NothingButBase",
                       {"<<<<<<< ours", "||||||| base", P, "=======", ">>>>>>> b"}},
        OtherBlockCase{"MarkersOutOfOrder",
                       {"<<<<<<< ours", P40, "=======", P, "||||||| base", P50, ">>>>>>> b"}},
        OtherBlockCase{"RemovedAndAnotherWeapon",
                       {"<<<<<<< ours", "||||||| base", P, "=======", K, ">>>>>>> b"}}),
    [](const testing::TestParamInfo<OtherBlockCase>& info) {
        return std::string(info.param.name);
    });

// A text Read must refuse outright rather than keep as an unknown block.
struct UnreadableCase {
    const char* name;
    std::string text;
};

void PrintTo(const UnreadableCase& c, std::ostream* os) {
    *os << c.name;
}

class Unreadable : public testing::TestWithParam<UnreadableCase> {};

// Read gives nothing at all, not a partial table, when any part outside the blocks cannot be read.
TEST_P(Unreadable, TextIsRefused) {
    EXPECT_FALSE(ConflictedTable::Read(GetParam().text));
}

// A short record outside any block, a separator with no block open, a block that never reaches its
// end marker, and a NUL byte between two records each make the whole text unreadable.
INSTANTIATE_TEST_SUITE_P(
    Cases, Unreadable,
    testing::Values(
        UnreadableCase{"ShortRecordOutsideTheBlocks",
                       FileOf({"PISTOL 1", "<<<<<<< ours", P40, "||||||| base", P, "=======", P50,
                               ">>>>>>> theirs"})},
        UnreadableCase{"MarkerOutsideABlock", FileOf({P, "=======", K})},
        UnreadableCase{"BlockWithoutItsEnd",
                       FileOf({"<<<<<<< ours", P40, "||||||| base", P, "=======", P50})},
        UnreadableCase{"NulHidingLines", FileOf({P}) + std::string(1, '\0') + FileOf({K})}),
    [](const testing::TestParamInfo<UnreadableCase>& info) {
        return std::string(info.param.name);
    });

} // namespace
