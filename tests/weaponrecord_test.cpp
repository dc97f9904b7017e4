/*
 * Tests the weapon record helpers in the weapondata namespace. They cover the default record line
 * and reading its tokens by field, the two-way mapping between fire-type keywords and choice
 * indices, and the order of the field table. They also check that MalformedTextFields sets one
 * mask bit per text field whose value fails IsWellFormedValue.
 */
#include "tokenizer.h"
#include "valuerules.h"
#include "weaponrecord.h"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace weapondata;

namespace {

// The default line must split into exactly RecordFieldCount tokens, and GetToken must find each
// value by its field enumerator.
TEST(DefaultRecord, IsA22FieldLineWithSingleBlanks) {
    const std::string line = NewRecordLine("AK_47");
    EXPECT_EQ(line, "AK_47 INSTANT_HIT 75.0 1 1000 30 19 -1.0 -1.0 -1.0 -1.0 0.63 -0.04 0.10 "
                    "WEAPON_AK_body null 12 14 12 0 171 64");
    EXPECT_EQ(GetTokenCount(line), RecordFieldCount);
    EXPECT_EQ(GetToken(line, FireType), "INSTANT_HIT");
    EXPECT_EQ(GetToken(line, Range), "75.0");
    EXPECT_EQ(GetToken(line, FireOffset2), "-0.04");
    EXPECT_EQ(GetToken(line, Animation1), "WEAPON_AK_body");
    EXPECT_EQ(GetToken(line, ModelID), "171");
    EXPECT_EQ(GetToken(line, Flags), "64");
}

struct KeywordCase {
    std::string keyword;
    int index;
};

class FireTypeKeywords : public testing::TestWithParam<KeywordCase> {};

// Each case feeds its keyword through FireTypeIndexOf and expects the listed choice index.
TEST_P(FireTypeKeywords, MapToChoicesExactly) {
    EXPECT_EQ(FireTypeIndexOf(GetParam().keyword), GetParam().index);
}

// Matching is exact and case-sensitive: lowercase, a trailing blank, the empty string and unknown
// words all fall back to index 0, the same index as MELEE.
INSTANTIATE_TEST_SUITE_P(Keywords, FireTypeKeywords,
                         testing::Values(KeywordCase{"MELEE", 0}, KeywordCase{"INSTANT_HIT", 1},
                                         KeywordCase{"PROJECTILE", 2},
                                         KeywordCase{"AREA_EFFECT", 3}, KeywordCase{"melee", 0},
                                         KeywordCase{"projectile", 0},
                                         KeywordCase{"PROJECTILE ", 0}, KeywordCase{"", 0},
                                         KeywordCase{"LASER", 0}));

// Indices outside 0..3, such as -1 and 4, write MELEE, and each valid index round-trips through
// its keyword.
TEST(FireTypeKeywords, ChoicesWriteTheirKeywordAndAnythingElseWritesMelee) {
    const std::vector<std::pair<int, std::string_view>> table{{0, "MELEE"},      {1, "INSTANT_HIT"},
                                                              {2, "PROJECTILE"}, {3, "AREA_EFFECT"},
                                                              {-1, "MELEE"},     {4, "MELEE"}};
    for (const auto& [index, keyword] : table)
        EXPECT_EQ(FireTypeKeywordOf(index), keyword) << index;
    for (int index = 0; index < 4; ++index)
        EXPECT_EQ(FireTypeIndexOf(FireTypeKeywordOf(index)), index);
}

// Joining the names with commas checks both their order and their spelling, and FieldInfo must
// return the entry whose field equals the enumerator asked for.
TEST(RecordFields, NameTheFieldsInFileOrder) {
    std::string header;
    for (const RecordField& field : RecordFields)
        header += (header.empty() ? "" : ",") + std::string(field.name);
    EXPECT_EQ(header, "Identifier,FireType,Range,Rate,Reload,AmountOfAmmo,Damage,Speed,Radius,"
                      "LifeSpan,Spread,FireOffset1,FireOffset2,FireOffset3,Animation1,Animation2,"
                      "AniLoopStart,AniLoopEnd,FireInAni1,FireInAni2,ModelID,Flags");
    for (int field = Identifier; field <= Flags; ++field)
        EXPECT_EQ(FieldInfo(static_cast<Field>(field)).field, field);
}

TEST(RecordValues, AllFieldsAtOnceAreJudgedAsEachFieldAlone) {
    // Values of every kind and near misses, put in every field in turn.
    const std::vector<std::string> values{
        "0",    "19",   "007",     "-1.0", ".5",      "75.",   "-",     "1.2.3", "1e-3",
        "+5",   "-0.0", "x",       "a_B9", "n-u-l-l", "5,5",   "\xE9",  "1-",    "",
        "0x10", "AK47", "2.5E+10", "1e",   "e-3",     "1e2e3", "-.5e-1"};
    std::array<std::string_view, weapondata::RecordFieldCount> fields;
    const std::string line = weapondata::NewRecordLine("GUN");
    weapondata::SplitTokens(line, fields);
    // A zero baseline means any set bit below can only come from the single changed field.
    ASSERT_EQ(weapondata::MalformedTextFields(fields), 0u) << "the defaults are of their kinds";
    for (const weapondata::RecordField& info : weapondata::RecordFields) {
        // Field enumerators start at 1, so the array slot and mask bit are one less. For example,
        // a malformed text value in slot 3 must yield mask 1<<3, that is 8.
        const auto index = static_cast<std::size_t>(info.field - 1);
        for (const std::string& value : values) {
            // Each value goes into a fresh copy, so earlier values never leak into later checks.
            std::array<std::string_view, weapondata::RecordFieldCount> changed = fields;
            changed[index] = value;
            // Non-text fields must never set a bit, whatever value they hold.
            const bool malformed =
                weapondata::IsTextField(info) && !weapondata::IsWellFormedValue(info.kind, value);
            EXPECT_EQ(weapondata::MalformedTextFields(changed),
                      malformed ? std::uint32_t{1} << index : 0u)
                << info.name << " " << testing::PrintToString(value);
        }
    }
}

} // namespace
