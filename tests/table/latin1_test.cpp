/*
 * Tests the conversion between Latin-1 bytes and UTF-8 in both directions. AppendLatin1AsUtf8
 * writes each byte as the character with the same number. AppendUtf8AsLatin1 and ReadUtf8AsLatin1
 * turn UTF-8 back into bytes, stopping at the first character above 0xFF or at the first invalid
 * sequence. The Latin1Problem they return gives the kind, the byte offset, and either the
 * character or the offending byte. ReadUtf8AsLatin1 is held to give, through a view, the same
 * bytes that AppendUtf8AsLatin1 appends.
 */
#include "latin1.h"

#include <gtest/gtest.h>

using namespace weapontable;

namespace {

// Every byte value from 0 to 255 in order, so index i holds byte i, NUL included.
std::string AllBytes() {
    std::string bytes;
    // The counter is an int, not a char, so the loop ends after 255 instead of wrapping.
    for (int value = 0; value < 256; ++value)
        bytes += static_cast<char>(value);
    return bytes;
}

TEST(Latin1, EveryByteBecomesTheCharacterOfItsNumberAndComesBack) {
    std::string utf8;
    AppendLatin1AsUtf8(utf8, AllBytes());
    // 128 ASCII bytes as they are, 128 others as two bytes each.
    EXPECT_EQ(utf8.size(), 128u + 2 * 128u);
    EXPECT_EQ(utf8.substr(0, 128), AllBytes().substr(0, 128));
    EXPECT_EQ(utf8.substr(128, 2), "\xC2\x80");
    // The 128 ASCII bytes come first, then two bytes for each value from 0x80 on, so 0xE9 starts
    // at 128 + 2 * 105 = 338.
    EXPECT_EQ(utf8.substr(128 + 2 * (0xE9 - 0x80), 2), "\xC3\xA9"); // é
    EXPECT_EQ(utf8.substr(utf8.size() - 2), "\xC3\xBF");            // ÿ

    std::string back;
    const Latin1Problem problem = AppendUtf8AsLatin1(back, utf8);
    EXPECT_EQ(problem.kind, Latin1Problem::None);
    EXPECT_EQ(back, AllBytes());

    // The full UTF-8 text, pure ASCII, and the empty string must all read the same bytes that
    // appending gives.
    for (const std::string& text : {utf8, AllBytes().substr(0, 128), std::string()}) {
        // room and bytes start with other contents, so a read that kept any of them would not
        // match appended.
        std::string room = "earlier";
        std::string_view bytes = "unset";
        std::string appended;
        AppendUtf8AsLatin1(appended, text);
        EXPECT_EQ(ReadUtf8AsLatin1(text, room, bytes).kind, Latin1Problem::None);
        EXPECT_EQ(bytes, appended);
    }
}

TEST(Latin1, AppendsToWhatIsThere) {
    std::string out = "ab";
    AppendLatin1AsUtf8(out, "\xC9");
    EXPECT_EQ(out, "ab\xC3\x89");
    std::string bytes = "x";
    EXPECT_EQ(AppendUtf8AsLatin1(bytes, "\xC3\x89t\xC3\xA9").kind, Latin1Problem::None);
    EXPECT_EQ(bytes, "x\xC9t\xE9");
}

// offset is where the problem starts in utf8; bytesBefore is all that is appended before it.
struct ProblemCase {
    const char* name;
    std::string utf8;
    Latin1Problem::Kind kind;
    std::size_t offset;
    unsigned value;          // the character, or the byte for invalid UTF-8
    std::string bytesBefore; // what was appended before the problem
};

class Latin1Problems : public testing::TestWithParam<ProblemCase> {};

// Both functions must stop at the same place, and Read must still expose the bytes before it.
TEST_P(Latin1Problems, StopAtTheFirstCharacterWithoutAByte) {
    const ProblemCase& c = GetParam();
    std::string out;
    const Latin1Problem problem = AppendUtf8AsLatin1(out, c.utf8);
    EXPECT_EQ(problem.kind, c.kind);
    EXPECT_EQ(problem.offset, c.offset);
    // Which member of the problem holds the value depends on the kind.
    if (c.kind == Latin1Problem::BeyondLatin1)
        EXPECT_EQ(static_cast<unsigned>(problem.character), c.value);
    else
        EXPECT_EQ(problem.byte, c.value);
    EXPECT_EQ(out, c.bytesBefore);

    std::string room = "earlier";
    std::string_view bytes;
    EXPECT_EQ(ReadUtf8AsLatin1(c.utf8, room, bytes).kind, c.kind);
    EXPECT_EQ(bytes, c.bytesBefore);
}

// In FourBytes the two-byte é fills offsets 0 and 1, so the problem is at 2 and only the byte 0xE9
// is kept; for a broken sequence, the lead byte is reported, not the byte that broke it.
INSTANTIATE_TEST_SUITE_P(
    Cases, Latin1Problems,
    testing::Values(
        ProblemCase{"FirstAboveLatin1", "ab\xC4\x80", Latin1Problem::BeyondLatin1, 2, 0x100, "ab"},
        ProblemCase{"Euro", "\xE2\x82\xAC", Latin1Problem::BeyondLatin1, 0, 0x20AC, ""},
        ProblemCase{"ByteOrderMarkInside", "a\xEF\xBB\xBF", Latin1Problem::BeyondLatin1, 1, 0xFEFF,
                    "a"},
        ProblemCase{"FourBytes", "\xC3\xA9\xF0\x9F\x98\x80", Latin1Problem::BeyondLatin1, 2,
                    0x1F600, "\xE9"},
        // A table saved as Latin-1 by a spreadsheet: é is one byte, not UTF-8.
        ProblemCase{"LoneLatin1Byte", "caf\xE9", Latin1Problem::InvalidUtf8, 3, 0xE9, "caf"},
        ProblemCase{"LoneContinuation", "\x80", Latin1Problem::InvalidUtf8, 0, 0x80, ""},
        ProblemCase{"TruncatedAtEnd", "a\xC3", Latin1Problem::InvalidUtf8, 1, 0xC3, "a"},
        ProblemCase{"TruncatedThreeBytes", "\xE2\x82x", Latin1Problem::InvalidUtf8, 0, 0xE2, ""},
        ProblemCase{"OverlongNul", "\xC0\x80", Latin1Problem::InvalidUtf8, 0, 0xC0, ""},
        ProblemCase{"OverlongLatin1", "\xC1\xBF", Latin1Problem::InvalidUtf8, 0, 0xC1, ""},
        ProblemCase{"OverlongThreeBytes", "\xE0\x83\xA9", Latin1Problem::InvalidUtf8, 0, 0xE0, ""},
        ProblemCase{"Surrogate", "\xED\xA0\x80", Latin1Problem::InvalidUtf8, 0, 0xED, ""},
        ProblemCase{"AboveUnicode", "\xF4\x90\x80\x80", Latin1Problem::InvalidUtf8, 0, 0xF4, ""},
        ProblemCase{"NoSuchLeadByte", "\xF8\x88\x80\x80\x80", Latin1Problem::InvalidUtf8, 0, 0xF8,
                    ""}),
    [](const testing::TestParamInfo<ProblemCase>& info) { return info.param.name; });

} // namespace
