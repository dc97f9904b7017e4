/*
 * Tests the line-level rules of the weapon file: how a line's kind is told, which merge conflict
 * marker lines are recognised and built, when a list of numbered lines makes a file bad, how
 * non-record lines are dropped while the records keep their line numbers, and the exact text a
 * save writes. Kind goes by exact bytes: in these cases a comment starts with '#' at the first
 * byte, only the exact text ENDWEAPONDATA is a terminator, only "" is empty, and anything else is
 * a record. The validity table expects a file to be bad when a record line does not split into 22
 * fields, or when a record line is a conflict marker.
 */
#include "tokenizer.h"
#include "weaponfile.h"

#include <gtest/gtest.h>

using namespace weapondata;

namespace {

// Record22 splits into 22 fields; Words21 is the same record without its identifier, 21 fields, so
// one leading or trailing separator adds the empty field that makes 22.
const std::string Record22 = "AK47 INSTANT_HIT 75.0 1 1000 30 19 -1.0 -1.0 -1.0 -1.0 0.63 -0.04 "
                             "0.10 WEAPON_AK_body null 12 14 12 0 171 64";
const std::string Words21 = "INSTANT_HIT 75.0 1 1000 30 19 -1.0 -1.0 -1.0 -1.0 0.63 -0.04 0.10 "
                            "WEAPON_AK_body null 12 14 12 0 171 64";

struct KindCase {
    std::string line;
    LineKind kind;
};

class LineKinds : public testing::TestWithParam<KindCase> {};

TEST_P(LineKinds, AreToldApartByExactBytes) {
    EXPECT_EQ(KindOf(GetParam().line), GetParam().kind);
}

// " #" and "\t# x" are records because the '#' is not the first byte; a byte-order mark before '#'
// likewise makes a record, and so do a blank after the terminator text and lower case.
INSTANTIATE_TEST_SUITE_P(
    Lines, LineKinds,
    testing::Values(KindCase{"", LineKind::Empty}, KindCase{"#", LineKind::Comment},
                    KindCase{"# text", LineKind::Comment},
                    KindCase{"#ENDWEAPONDATA", LineKind::Comment}, KindCase{" #", LineKind::Record},
                    KindCase{"\t# x", LineKind::Record},
                    KindCase{"ENDWEAPONDATA", LineKind::Terminator},
                    KindCase{"ENDWEAPONDATA ", LineKind::Record},
                    KindCase{" ENDWEAPONDATA", LineKind::Record},
                    KindCase{"endweapondata", LineKind::Record}, KindCase{" ", LineKind::Record},
                    KindCase{"\t", LineKind::Record}, KindCase{"\xEF\xBB\xBF#", LineKind::Record},
                    KindCase{Record22, LineKind::Record}));

struct MarkerCase {
    std::string line;
    ConflictMarker marker;
};

class ConflictMarkers : public testing::TestWithParam<MarkerCase> {};

// The marker counts only as exactly seven equal characters at the start, followed by the end of
// the line, a blank or a tab: eight '<', a letter after seven, six, or a leading blank give None.
TEST_P(ConflictMarkers, AreSevenMarkerCharactersThenABreakOrASeparator) {
    EXPECT_EQ(ConflictMarkerOf(GetParam().line), GetParam().marker);
}

INSTANTIATE_TEST_SUITE_P(Lines, ConflictMarkers,
                         testing::Values(MarkerCase{"<<<<<<<", ConflictMarker::OursStart},
                                         MarkerCase{"<<<<<<< ours", ConflictMarker::OursStart},
                                         MarkerCase{"<<<<<<<\tHEAD", ConflictMarker::OursStart},
                                         MarkerCase{"||||||| base", ConflictMarker::BaseStart},
                                         MarkerCase{"=======", ConflictMarker::TheirsStart},
                                         MarkerCase{">>>>>>> theirs", ConflictMarker::End},
                                         MarkerCase{">>>>>>> ", ConflictMarker::End},
                                         MarkerCase{"<<<<<<", ConflictMarker::None},
                                         MarkerCase{"<<<<<<<<", ConflictMarker::None},
                                         MarkerCase{"<<<<<<<x", ConflictMarker::None},
                                         MarkerCase{"<<<<<<=", ConflictMarker::None},
                                         MarkerCase{" =======", ConflictMarker::None},
                                         MarkerCase{"", ConflictMarker::None}));

// The label follows the seven characters after one blank; with no label or an empty one, no blank
// is added.
TEST(ConflictMarkerLines, CarryTheirLabelAfterOneBlank) {
    EXPECT_EQ(ConflictMarkerLine(ConflictMarker::OursStart, "HEAD"), "<<<<<<< HEAD");
    EXPECT_EQ(ConflictMarkerLine(ConflictMarker::BaseStart, "base"), "||||||| base");
    EXPECT_EQ(ConflictMarkerLine(ConflictMarker::TheirsStart), "=======");
    EXPECT_EQ(ConflictMarkerLine(ConflictMarker::End, "feature x"), ">>>>>>> feature x");
    EXPECT_EQ(ConflictMarkerLine(ConflictMarker::End, ""), ">>>>>>>");
}

// The name becomes the test's name; bad is what BadConfig must return.
struct ValidityCase {
    const char* name;
    std::vector<std::string> lines;
    bool bad;
};

class Validity : public testing::TestWithParam<ValidityCase> {};

// The lines as a file's text, one line break after each.
std::string TextOf(const std::vector<std::string>& lines) {
    // Every line gets CR LF, the last included, so the list ends in a line break.
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// The lines that the numbered lines are views of.
LineList LinesOf(const std::vector<NumberedLine>& numbered) {
    // Copying into owned strings lets the result be compared with LineList values after the text
    // is gone.
    LineList lines;
    for (const NumberedLine& line : numbered)
        lines.Append(std::string(line.line));
    return lines;
}

TEST_P(Validity, EveryLineMustBeAcceptable) {
    // BadConfig is true when at least one line of the list makes the file bad.
    EXPECT_EQ(BadConfig(NumberedLines(TextOf(GetParam().lines))), GetParam().bad);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, Validity,
    testing::Values(ValidityCase{"EmptyList", {}, false},
                    ValidityCase{"CommentsOnly", {"# a", "#"}, false},
                    ValidityCase{"RecordsWithoutTerminator", {Record22, Record22}, false},
                    ValidityCase{"FullFile", {"# h", Record22, "", "ENDWEAPONDATA"}, false},
                    ValidityCase{"TwoTerminatorsAndRecordsAfter",
                                 {"ENDWEAPONDATA", Record22, "ENDWEAPONDATA", Record22},
                                 false},
                    ValidityCase{
                        "TabsAndRuns", {"AK47\t\tINSTANT_HIT  " + Words21.substr(12)}, false},
                    ValidityCase{"TrailingBlankMakes23", {Record22 + " "}, true},
                    ValidityCase{"TrailingTabMakes23", {Record22 + "\t"}, true},
                    ValidityCase{"LeadingBlankMakes23", {" " + Record22}, true},
                    ValidityCase{"TwentyOneWordsAndTrailingBlank", {Words21 + " "}, false},
                    ValidityCase{"TwentyOneWordsAndLeadingBlank", {" " + Words21}, false},
                    ValidityCase{"TwentyOneWords", {Words21}, true},
                    ValidityCase{"TerminatorWithBlank", {"ENDWEAPONDATA "}, true},
                    ValidityCase{"TerminatorLowerCase", {"endweapondata"}, true},
                    ValidityCase{"BlanksOnly", {"   "}, true},
                    ValidityCase{"BlankThenHash", {" # comment"}, true},
                    ValidityCase{"BomBeforeComment", {"\xEF\xBB\xBF# comment", Record22}, true},
                    ValidityCase{"OneBadLineAtTheEnd", {Record22, Record22, "x"}, true},
                    // A merge's conflict marker never loads, even where its label makes
                    // it 22 fields long.
                    ValidityCase{"ConflictMarkerOf22Fields", {"<<<<<<< " + Words21}, true},
                    ValidityCase{"SeparatorMarkerOf22Fields", {"=======\t" + Words21}, true},
                    ValidityCase{"LongerMarkerIsARecord", {"<<<<<<<< " + Words21}, false},
                    ValidityCase{"MarkerInsideTheLineIsARecord", {"A<<<<<<< " + Words21}, false}),
    [](const testing::TestParamInfo<ValidityCase>& info) { return std::string(info.param.name); });

// The text has nine lines; only records stay, each with its line number counted from 1.
TEST(DeleteComments, KeepsOnlyRecordLinesInOrderWithTheirNumbers) {
    const std::string text =
        TextOf({"# h", "B x", "", "ENDWEAPONDATA", "#", "A y", "ENDWEAPONDATA", "C z", ""});
    std::vector<NumberedLine> lines = NumberedLines(text);
    DeleteComments(lines);
    EXPECT_EQ(LinesOf(lines), (LineList{"B x", "A y", "C z"}));
    // "A y" is the sixth line of the text and "C z" the eighth, after the terminator, so records
    // after a terminator are kept.
    EXPECT_EQ(lines[1].number, 6);
    EXPECT_EQ(lines[2].number, 8);
}

TEST(DeleteComments, KeepsRecordsThatLookLikeOtherKinds) {
    // Each of these differs from its look-alike kind by one byte or by case, so each is a record
    // and stays.
    const std::vector<std::string> records{" #", "ENDWEAPONDATA ", "  ", "endweapondata"};
    const std::string text = TextOf(records);
    std::vector<NumberedLine> lines = NumberedLines(text);
    DeleteComments(lines);
    EXPECT_EQ(LinesOf(lines), LineList(records));
}

TEST(WrittenFile, HasHeaderRecordsEmptyLineAndTerminator) {
    // The date text is written into the header exactly as given.
    EXPECT_EQ(WrittenFileText(LineList{"A b", "C d"}, "07.03.2026"),
              "# Generated with Armorist v0.9\r\n# Created 07.03.2026\r\n# ----------\r\n"
              "A b\r\nC d\r\n\r\nENDWEAPONDATA\r\n");
}

TEST(WrittenFile, WithoutRecordsIsFiveLinesThatLoadAsValid) {
    // The date text may have any form; the records and the rest are the same as with any date.
    const std::string text = WrittenFileText(LineList{}, "01/01/2027");
    std::vector<NumberedLine> lines = NumberedLines(text);
    EXPECT_EQ(lines.size(), 5u);
    // The written header, empty line and terminator are acceptable lines, and none of them is a
    // record.
    EXPECT_FALSE(BadConfig(lines));
    DeleteComments(lines);
    EXPECT_TRUE(lines.empty());
}

} // namespace
