/*
 * Checks the tokenizer's field split against a table of lines and against many random lines. The
 * tests expect each run of blanks and tabs to be one separator, so a leading or trailing run gives
 * an empty first or last field, and an empty line is one empty field. GetTokenCount, GetToken,
 * ForEachToken and SplitTokens must all agree on that split. SetToken is expected to rebuild a
 * line with single blanks, and Normalize must match a rebuild that replaces no field. The random
 * tests compare the bulk paths of SplitTokens and Normalize with the plain walk and the rebuild.
 */
#include "tokenizer.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

using namespace weapondata;

namespace {

// One table row: a line and the fields it must split into, in order; the field count is the
// vector's size, so the empty line lists one empty field.
struct FieldsCase {
    std::string line;
    std::vector<std::string> fields;
};

// Prints only the line, so a failing row is named by its text; gtest finds this overload by
// argument-dependent lookup in this namespace.
void PrintTo(const FieldsCase& c, std::ostream* os) {
    *os << '"' << c.line << '"';
}

class TokenizerFields : public testing::TestWithParam<FieldsCase> {};

TEST_P(TokenizerFields, CountAndEveryFieldFollowTheSeparatorRuns) {
    const FieldsCase& c = GetParam();
    // The tokenizer numbers fields as int from 1, so the expected count is kept as int too.
    const int count = static_cast<int>(c.fields.size());
    EXPECT_EQ(GetTokenCount(c.line), count);
    // Field n sits at fields[n - 1] because numbering starts at 1.
    for (int n = 1; n <= count; ++n)
        EXPECT_EQ(GetToken(c.line, n), c.fields[static_cast<std::size_t>(n - 1)]) << "field " << n;
    // Numbers below 1 or past the last field must give "", the same text an empty field gives.
    for (const int outside : {0, -1, -100, count + 1, count + 5})
        EXPECT_EQ(GetToken(c.line, outside), "") << "field " << outside;

    std::vector<std::string> visited;
    // The walk must visit empty fields too, such as the two of " " or the leading one of " a b".
    ForEachToken(c.line, [&](std::string_view field) { visited.emplace_back(field); });
    EXPECT_EQ(visited, c.fields);

    // Split into room for every field, one more, and one fewer.
    for (const int room : {count, count + 1, count - 1}) {
        // Each slot starts as "unset" so an untouched slot would show. SplitTokens must return the
        // full count even with fewer slots and fill only what fits: " a b" with room 2 returns 3
        // and fills "" and "a".
        std::vector<std::string_view> split(static_cast<std::size_t>(room), "unset");
        EXPECT_EQ(SplitTokens(c.line, split), count);
        for (int n = 0; n < std::min(room, count); ++n)
            EXPECT_EQ(split[static_cast<std::size_t>(n)], c.fields[static_cast<std::size_t>(n)])
                << "room " << room << ", field " << n + 1;
    }
}

// Carriage return, NUL, line feed and other bytes are ordinary field bytes here; only blank and
// tab separate.
INSTANTIATE_TEST_SUITE_P(
    Lines, TokenizerFields,
    testing::Values(FieldsCase{"", {""}}, FieldsCase{"a", {"a"}}, FieldsCase{"a b", {"a", "b"}},
                    FieldsCase{"a  b", {"a", "b"}}, FieldsCase{"a\tb", {"a", "b"}},
                    FieldsCase{"a \t b", {"a", "b"}}, FieldsCase{" a b", {"", "a", "b"}},
                    FieldsCase{"  a b", {"", "a", "b"}}, FieldsCase{"\ta b", {"", "a", "b"}},
                    FieldsCase{"a b ", {"a", "b", ""}}, FieldsCase{"a b  ", {"a", "b", ""}},
                    FieldsCase{"a b\t", {"a", "b", ""}}, FieldsCase{" ", {"", ""}},
                    FieldsCase{"  ", {"", ""}}, FieldsCase{"\t", {"", ""}},
                    FieldsCase{" \t ", {"", ""}}, FieldsCase{" a  b ", {"", "a", "b", ""}},
                    FieldsCase{"ab cd ef", {"ab", "cd", "ef"}}, FieldsCase{"a\rb c", {"a\rb", "c"}},
                    FieldsCase{std::string("a\0b c", 5), {std::string("a\0b", 3), "c"}},
                    FieldsCase{"a\nb\x01 \xE9t\xFF", {"a\nb\x01", "\xE9t\xFF"}}));

// A line, the field number to replace, the new text and the expected rebuilt line.
struct SetCase {
    std::string line;
    int n;
    std::string value;
    std::string result;
};

void PrintTo(const SetCase& c, std::ostream* os) {
    *os << '"' << c.line << "\" n=" << c.n << " value=\"" << c.value << '"';
}

class TokenizerSetToken : public testing::TestWithParam<SetCase> {};

TEST_P(TokenizerSetToken, RebuildsWithSingleBlanks) {
    const SetCase& c = GetParam();
    EXPECT_EQ(SetToken(c.line, c.n, c.value), c.result);
}

// A number outside the fields keeps every field but still rebuilds with single blanks ("  a   b  "
// with 0 gives " a b "). The value goes in as given, so "X Y" adds a field and "" leaves a double
// blank.
INSTANTIATE_TEST_SUITE_P(
    Lines, TokenizerSetToken,
    testing::Values(SetCase{"a b c", 2, "X", "a X c"}, SetCase{"a  b\tc", 2, "X", "a X c"},
                    SetCase{"a b c", 0, "X", "a b c"}, SetCase{"a b c", 4, "X", "a b c"},
                    SetCase{"a b c", -1, "X", "a b c"}, SetCase{" a b", 1, "X", "X a b"},
                    SetCase{" a b", 2, "X", " X b"}, SetCase{"a b ", 3, "X", "a b X"},
                    SetCase{"a b ", 1, "X", "X b "}, SetCase{"", 1, "X", "X"},
                    SetCase{"", 2, "X", ""}, SetCase{"a b c", 2, "", "a  c"},
                    SetCase{"a b c", 2, "X Y", "a X Y c"}, SetCase{"  a   b  ", 0, "any", " a b "},
                    SetCase{"\t\ta\t\tb\t\t", 0, "any", " a b "}, SetCase{" ", 1, "X", "X "},
                    SetCase{" ", 2, "X", " X"}, SetCase{"a", 1, "b", "b"}));

// The rebuilt line is counted afresh: "" merges with its neighbours' separators into one run (2
// fields), a tab in the value splits it (4 fields), and field 9 of the 4 fields of " a\tb  " only
// normalizes the line to " a b ", still 4.
TEST(TokenizerSetToken, FieldCountAfterRebuildDependsOnTheValue) {
    EXPECT_EQ(GetTokenCount(SetToken("a b c", 2, "")), 2);
    EXPECT_EQ(GetTokenCount(SetToken("a b c", 2, "X\tY")), 4);
    EXPECT_EQ(GetTokenCount(SetToken("a b c", 2, "X")), 3);
    EXPECT_EQ(GetTokenCount(SetToken(" a\tb  ", 9, "X")), 4);
}

// Both rebuilds that keep every field must equal what Normalize gives in place.
TEST(TokenizerSetToken, NormalFormIsTheLineRebuiltWithItsOwnFirstField) {
    for (const std::string line :
         {"a\t\tb  c", " x  y ", "", "\t", "p q r", "\t \t", "a\rb \x01"}) {
        std::string normalized = line;
        Normalize(normalized);
        EXPECT_EQ(normalized, SetToken(line, 1, GetToken(line, 1))) << line;
        EXPECT_EQ(normalized, SetToken(line, 0, "unused")) << line;
    }
}

TEST(TokenizerSetToken, InPlaceNormalisationMatchesTheRebuildForManyLines) {
    // Lines of every length around the eight-byte steps of the in-place
    // collapse, made of separators, field bytes and bytes that look alike.
    const std::string alphabet = std::string(" \t\ta\xE9\r\x89\xA0", 8);
    // A fixed seed makes every sample the same on each run, so a failing line can be reproduced.
    std::mt19937 random(20261216);
    for (int length = 0; length <= 40; ++length) {
        for (int sample = 0; sample < 200; ++sample) {
            std::string line;
            for (int i = 0; i < length; ++i)
                line += alphabet[random() % alphabet.size()];
            std::string collapsed = line;
            Normalize(collapsed);
            // ASSERT stops at the first mismatch instead of reporting up to 8200 samples.
            ASSERT_EQ(collapsed, SetToken(line, 0, "")) << testing::PrintToString(line);
        }
    }
}

TEST(TokenizerSplit, SplitsAsTheWalkVisitsForManyLines) {
    // Lines of every length around the eight-byte words and the 64-byte
    // blocks of the split, made of separators, field bytes and bytes that
    // look alike.
    const std::string alphabet = std::string(" \t a\xE9\r\x89\xA0\t b", 11);
    std::mt19937 random(20261217);
    // 80 slots exceed the most fields a 140-byte line can have, 71 (one-byte fields alternating
    // with separators, plus one), so every field is stored.
    std::array<std::string_view, 80> split;
    for (int length = 0; length <= 140; ++length) {
        for (int sample = 0; sample < 200; ++sample) {
            std::string line;
            for (int i = 0; i < length; ++i)
                line += alphabet[random() % alphabet.size()];
            std::vector<std::string_view> visited;
            ForEachToken(line, [&](std::string_view field) { visited.push_back(field); });
            ASSERT_EQ(SplitTokens(line, split), static_cast<int>(visited.size()))
                << testing::PrintToString(line);
            for (std::size_t n = 0; n < visited.size(); ++n) {
                // The same bytes of the line, not only equal text.
                ASSERT_EQ(split[n].data(), visited[n].data()) << testing::PrintToString(line);
                ASSERT_EQ(split[n].size(), visited[n].size()) << testing::PrintToString(line);
            }
        }
    }
}

} // namespace
