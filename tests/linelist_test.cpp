/*
 * Checks LineList. SetText splits bytes into lines, Text joins them with CR LF after every line,
 * and Put, Append, Delete and Clear edit single lines. CR LF, a lone CR and a lone LF each end a
 * line, but LF then CR is two breaks, so "a\n\rb" gives an empty line between. A final break adds
 * no empty line, a NUL ends the text, and every other byte, a byte order mark included, is kept.
 */
#include "fileerrors.h"
#include "linelist.h"
#include "tempdir.h"

#include <gtest/gtest.h>

using namespace weapondata;
using testsupport::TempDir;

namespace {

struct SplitCase {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
};

class LineListSetText : public testing::TestWithParam<SplitCase> {};

TEST_P(LineListSetText, SplitsAtEveryKindOfBreak) {
    // Starts with a line, so SetText has to replace what was there, not add to it.
    LineList list{"left over"};
    list.SetText(GetParam().text);
    EXPECT_EQ(list.AsVector(), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Breaks, LineListSetText,
    testing::Values(
        SplitCase{"Empty", "", {}}, SplitCase{"NoBreak", "a", {"a"}},
        SplitCase{"CrLf", "a\r\nb\r\n", {"a", "b"}}, SplitCase{"LoneCr", "a\rb\r", {"a", "b"}},
        SplitCase{"LoneLf", "a\nb\n", {"a", "b"}},
        SplitCase{"Mixed", "a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        SplitCase{"LfCrIsTwoBreaks", "a\n\rb", {"a", "", "b"}},
        SplitCase{"LfCrAtTheEnd", "a\n\r", {"a", ""}},
        SplitCase{"CrCrLf", "a\r\r\nb", {"a", "", "b"}}, SplitCase{"OnlyABreak", "\r\n", {""}},
        SplitCase{"EmptyLines", "\n\n\n", {"", "", ""}},
        SplitCase{"NulEndsTheText", std::string("a\r\nb\0c\r\nd", 9), {"a", "b"}},
        SplitCase{"NulFirst", std::string("\0a", 2), {}},
        SplitCase{"HighBytesAndBom", "\xEF\xBB\xBF#x\r\n\xE9\xFF", {"\xEF\xBB\xBF#x", "\xE9\xFF"}},
        SplitCase{"TabsAndBlanksKept", " a\t\r\n\t", {" a\t", "\t"}}),
    [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

TEST(LineListText, PutsCrLfAfterEveryLine) {
    EXPECT_EQ(LineList{}.Text(), "");
    // An empty line still gets its CR LF, which lets Text and SetText round-trip.
    EXPECT_EQ((LineList{"a", "", "b"}).Text(), "a\r\n\r\nb\r\n");
    EXPECT_EQ((LineList{""}).Text(), "\r\n");
}

TEST(LineListText, TextAndSetTextRoundTrip) {
    const LineList original{"# c", "a b", "", "\xE9\t\x01", "ENDWEAPONDATA"};
    LineList copy;
    copy.SetText(original.Text());
    EXPECT_EQ(copy, original);
}

TEST(LineListEditing, PutAppendDeleteAndClear) {
    LineList list{"a", "b", "c"};
    list.Put(1, "B");
    list.Append("d");
    list.Delete(0);
    EXPECT_EQ(list.AsVector(), (std::vector<std::string>{"B", "c", "d"}));
    // After the edits three lines remain, so index 3 is one past the end; out-of-range indices,
    // negative ones included, throw std::out_of_range.
    EXPECT_THROW(list.Delete(3), std::out_of_range);
    EXPECT_THROW(list.Delete(-1), std::out_of_range);
    list.Clear();
    EXPECT_TRUE(list.Empty());
}

} // namespace
