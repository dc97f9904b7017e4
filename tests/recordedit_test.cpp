/*
 * Tests RebuildRecord, which writes an edit taken from a weapon record line back into that line.
 * Untouched builds the edit a window holds for an unchanged line; each case then applies one
 * change and compares the rebuilt line with the expected one. The cases show that fire type and
 * flags keep their file text until the edit picks another choice or sets flag bits, and that a
 * typed value loses blanks and control characters but not bytes above 127.
 */
#include "recordedit.h"
#include "tokenizer.h"

#include <gtest/gtest.h>

using namespace weapondata;

namespace {

// Only the fire type, the rate and the flags vary; every other field stays fixed, so a rebuilt
// line can be compared whole.
std::string Line(std::string_view fireType, std::string_view flags, std::string_view rate = "1") {
    return "GUN " + std::string(fireType) + " 75.0 " + std::string(rate) +
           " 1000 30 19 -1.0 -1.0 -1.0 -1.0 0.63 -0.04 0.10 WEAPON_AK_body null 12 14 12 0 171 " +
           std::string(flags);
}

// The edit of a window that shows the line and was not touched.
RecordEdit Untouched(std::string_view line) {
    RecordEdit edit;
    edit.identifier = GetToken(line, Identifier);
    for (const RecordField& field : RecordFields)
        edit.texts[static_cast<std::size_t>(field.field - 1)] = GetToken(line, field.field);
    // The fire type is held as a choice index, read from the keyword's token.
    edit.fireType = FireTypeIndexOf(TokenView(line, FireType));
    return edit;
}

struct EditCase {
    const char* name;
    std::string line;
    void (*change)(RecordEdit&);
    std::string rebuilt;
};

class RebuildRecordCases : public testing::TestWithParam<EditCase> {};

TEST_P(RebuildRecordCases, ChangeOnlyWhatTheUserChanged) {
    RecordEdit edit = Untouched(GetParam().line);
    GetParam().change(edit);
    EXPECT_EQ(RebuildRecord(GetParam().line, edit), GetParam().rebuilt);
}

void Nothing(RecordEdit&) {}
void ChooseProjectile(RecordEdit& edit) {
    // Choice 2 is written as PROJECTILE, replacing an unknown keyword such as LASER.
    edit.fireType = 2;
}
void ChooseNothing(RecordEdit& edit) {
    // No choice (-1) is written as MELEE.
    edit.fireType = -1;
}
void HeavyOn(RecordEdit& edit) {
    // On 0x10000 (65536) the bits 64 and 512 are added, which gives 66112.
    edit.flagBits = 64 | 512;
}
void AllButHeavy(RecordEdit& edit) {
    // With -1, which holds all 32 bits, clearing bit 512 leaves 0xFFFFFDFF, written as -513.
    edit.flagBits = 2047 & ~512u;
}
void Rate(RecordEdit& edit, std::string text) {
    edit.texts[Field::Rate - 1] = std::move(text);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, RebuildRecordCases,
    testing::Values(
        EditCase{"Untouched", Line("INSTANT_HIT", "64"), Nothing, Line("INSTANT_HIT", "64")},
        EditCase{"UnknownKeywordKept", Line("LASER", "64"), Nothing, Line("LASER", "64")},
        EditCase{"LowerCaseKeywordKept", Line("projectile", "64"), Nothing,
                 Line("projectile", "64")},
        EditCase{"OtherChoiceWritesItsKeyword", Line("LASER", "64"), ChooseProjectile,
                 Line("PROJECTILE", "64")},
        EditCase{"NoChoiceWritesMelee", Line("INSTANT_HIT", "64"), ChooseNothing,
                 Line("MELEE", "64")},
        EditCase{"FlagsTextKept", Line("MELEE", "$FFFFFFFF"), Nothing, Line("MELEE", "$FFFFFFFF")},
        EditCase{"UnreadableFlagsKept", Line("MELEE", "abc"), Nothing, Line("MELEE", "abc")},
        EditCase{"BoxChangedKeepsOtherBits", Line("MELEE", "0x10000"), HeavyOn,
                 Line("MELEE", "66112")},
        EditCase{"BoxChangedOnAllBits", Line("MELEE", "-1"), AllButHeavy, Line("MELEE", "-513")},
        EditCase{"BoxChangedOnUnreadableFlags", Line("MELEE", "abc"), HeavyOn,
                 Line("MELEE", "576")},
        EditCase{"BoxChangedOnValueAbove32Bits", Line("MELEE", "4294967296"), HeavyOn,
                 Line("MELEE", "576")},
        EditCase{"TypedValue", Line("MELEE", "64"), [](RecordEdit& e) { Rate(e, "25"); },
                 Line("MELEE", "64", "25")},
        EditCase{"EmptiedValueKeepsTheLines", Line("MELEE", "64"),
                 [](RecordEdit& e) { Rate(e, ""); }, Line("MELEE", "64")},
        EditCase{"BlanksAndTabsRemoved", Line("MELEE", "64"),
                 [](RecordEdit& e) { Rate(e, " 2\t5 "); }, Line("MELEE", "64", "25")},
        EditCase{"LineBreakAndNulRemoved", Line("MELEE", "64"),
                 [](RecordEdit& e) { Rate(e, std::string("4\r\n5\0", 5)); },
                 Line("MELEE", "64", "45")},
        EditCase{"OtherControlCharactersRemoved", Line("MELEE", "64"),
                 [](RecordEdit& e) {
                     // 0x01, 0x7F and 0x1B are dropped, so only 7 remains.
                     Rate(e, "\x01"
                             "7\x7F\x1B");
                 },
                 Line("MELEE", "64", "7")},
        EditCase{"OnlyControlCharactersKeepTheLines", Line("MELEE", "64"),
                 [](RecordEdit& e) { Rate(e, "\n\t"); }, Line("MELEE", "64")},
        EditCase{"ControlCharacterFromTheFileKept",
                 Line("MELEE", "64",
                      "\x01"
                      "9"),
                 Nothing,
                 Line("MELEE", "64",
                      "\x01"
                      "9")},
        EditCase{"BytesAbove127Kept", Line("MELEE", "64"),
                 [](RecordEdit& e) { Rate(e, "\xE9\x85"); }, Line("MELEE", "64", "\xE9\x85")}),
    [](const testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

// The blank at each end leaves an empty identifier and an empty last field, and the count still
// matches RecordFieldCount.
TEST(RebuildRecord, GivesTheIdentifierOfTheEditAndKeepsEmptyEdgeFields) {
    const std::string line = " INSTANT_HIT 75.0 1 1000 30 19 -1.0 -1.0 -1.0 -1.0 0.63 -0.04 "
                             "0.10 WEAPON_AK_body null 12 14 12 0 171 ";
    ASSERT_EQ(GetTokenCount(line), RecordFieldCount);
    RecordEdit edit = Untouched(line);
    EXPECT_EQ(RebuildRecord(line, edit), line);
    edit.identifier = "NAMED";
    EXPECT_EQ(RebuildRecord(line, edit), "NAMED" + line);
}

// FlagsValueOf accepts a decimal value, a negative value (as its 32-bit pattern) and a $ hex
// value; it gives no value for text it cannot read.
TEST(FlagsValue, IsTheIntegerAsABitPattern) {
    EXPECT_EQ(FlagsValueOf("64"), 64u);
    // -1 gives all 32 bits set, as two's complement.
    EXPECT_EQ(FlagsValueOf("-1"), 0xFFFFFFFFu);
    EXPECT_EQ(FlagsValueOf("$10000"), 0x10000u);
    EXPECT_EQ(FlagsValueOf("abc"), std::nullopt);
    EXPECT_EQ(FlagsValueOf(""), std::nullopt);
}

} // namespace
