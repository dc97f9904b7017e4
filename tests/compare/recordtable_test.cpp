/*
 * Checks RecordTable, read from file text or from the records a save writes. It covers lookup of a
 * weapon by identifier regardless of letter case, the file line number each record keeps, reports
 * of repeated identifiers, texts that give no table, and splitting a line into fields and joining
 * them again.
 */
#include "recordtable.h"
#include "weaponlines.h"

#include <gtest/gtest.h>

using namespace weaponcompare;
using testsupport::FileOf;
using testsupport::Weapon;

namespace {

TEST(RecordTable, FindsAWeaponByItsIdentifierInAnyCaseOfItsLetters) {
    const std::string text =
        FileOf({"# c", Weapon("AK47"), "", Weapon("Knife_2"), "ENDWEAPONDATA"});
    const std::optional<RecordTable> table = TableOfText(text);
    ASSERT_TRUE(table);
    ASSERT_EQ(table->Count(), 2u);
    EXPECT_EQ((*table)[1].number, 4);
    EXPECT_EQ(table->IdentifierAt(1), "Knife_2");
    EXPECT_EQ(table->Find("ak47"), 0u);
    EXPECT_EQ(table->Find("KNIFE_2"), 1u);
    EXPECT_EQ(table->Find("knife_2"), 1u);
    EXPECT_EQ(table->Find("KNIFE"), std::nullopt);
    EXPECT_EQ(table->Find("Knife_2 "), std::nullopt);
    // The Latin-1 capitals fold as A to Z do.
    const std::string upperBytes = FileOf({Weapon("\xC9P\xC9"), Weapon("\xD7")});
    const std::optional<RecordTable> bytes = TableOfText(upperBytes);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->Find("\xC9P\xC9"), 0u);
    EXPECT_EQ(bytes->Find("\xE9p\xE9"), 0u);
    EXPECT_EQ(bytes->Find("\xF7"), std::nullopt);
    EXPECT_TRUE(bytes->Repeats().empty());
}

TEST(RecordTable, NamesEveryRepeatedIdentifierWithBothLines) {
    const std::string text =
        FileOf({Weapon("AK47"), Weapon("PISTOL"), "# c", Weapon("ak47"), Weapon("PISTOL")});
    const std::optional<RecordTable> table = TableOfText(text);
    ASSERT_TRUE(table);
    ASSERT_EQ(table->Repeats().size(), 2u);
    const RepeatedIdentifier& inCase = table->Repeats()[0];
    EXPECT_EQ(inCase.identifier, "ak47");
    EXPECT_EQ(inCase.line, 4);
    EXPECT_EQ(inCase.first, "AK47");
    EXPECT_EQ(inCase.firstLine, 1);
    EXPECT_EQ(table->Repeats()[1].line, 5);
    EXPECT_EQ(table->Repeats()[1].firstLine, 2);
    // The first of an identifier is the one found.
    EXPECT_EQ(table->Find("Ak47"), 0u);
}

// A trailing space, a conflict block or a NUL byte gives no table, while empty text gives an empty
// table where nothing is found.
TEST(RecordTable, IsNothingForATextTheEditorWouldNotLoad) {
    EXPECT_FALSE(TableOfText(FileOf({Weapon("AK47") + " "})));
    EXPECT_FALSE(TableOfText(FileOf({"<<<<<<< ours", Weapon("AK47"), "=======", ">>>>>>> x"})));
    EXPECT_FALSE(TableOfText(Weapon("AK47") + std::string("\0\r\nB", 4)));
    const std::optional<RecordTable> empty = TableOfText("");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Count(), 0u);
    EXPECT_EQ(empty->Find(""), std::nullopt);
}

TEST(RecordTable, SavedRecordsAreNumberedAsTheSaveWritesThem) {
    const weapondata::LineList records{Weapon("AK47"), Weapon("PISTOL")};
    const RecordTable table = TableOfSavedRecords(records);
    ASSERT_EQ(table.Count(), 2u);
    EXPECT_EQ(table[0].number, 4); // after the three header lines
    EXPECT_EQ(table[1].number, 5);
    EXPECT_EQ(table.Find("pistol"), 1u);
}

// Three untidy spellings of the same line must split and rejoin to what Normalize makes of them.
TEST(RecordFields, JoinInTheNormalFormOfTheLine) {
    for (const std::string& line :
         {testsupport::Untidy(Weapon("AK47")), " " + Weapon("AK47").substr(5),
          Weapon("AK47").substr(0, Weapon("AK47").rfind(' ') + 1) + "\t"}) {
        std::string normal = line;
        weapondata::Normalize(normal);
        EXPECT_EQ(JoinFields(FieldsOf(line)), normal) << line;
    }
    // FieldsOf indexes fields one below their field numbers, so Damage is found at Damage minus
    // one.
    EXPECT_EQ(FieldsOf(Weapon("AK47", {{weapondata::Damage, "40"}}))[weapondata::Damage - 1], "40");
}

} // namespace
