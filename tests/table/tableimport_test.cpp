// Import of spreadsheet CSV: which cells are refused or warned about, where,
// and the record lines that come out.

#include "rowimporter.h"
#include "tableimport.h"
#include "tokenizer.h"

#include <gtest/gtest.h>
#include <ostream>

using namespace weapontable;
using weaponcheck::Severity;

namespace weapontable {
// Defined in weapontable so that googletest finds it by argument-dependent lookup and prints a
// failing CellFinding as row:column: severity as an integer: message, instead of raw bytes.
void PrintTo(const CellFinding& finding, std::ostream* out) {
    *out << finding.row << ':' << finding.column << ": " << static_cast<int>(finding.severity)
         << ": " << finding.message;
}
} // namespace weapontable

namespace {

// Plain header row as export writes it with --plain, the 22 field names followed by CR LF.
const std::string Header =
    "Identifier,FireType,Range,Rate,Reload,AmountOfAmmo,Damage,Speed,Radius,LifeSpan,Spread,"
    "FireOffset1,FireOffset2,FireOffset3,Animation1,Animation2,AniLoopStart,AniLoopEnd,"
    "FireInAni1,FireInAni2,ModelID,Flags\r\n";

using Cells = std::vector<std::string>;

// The editor's default values under an identifier, as a spreadsheet saves
// them, and as the record line that import makes of them.
Cells Weapon(std::string identifier) {
    // The 22 cells of one weapon, in column order. WeaponLine gives the same values as one record
    // line.
    return {std::move(identifier),
            "INSTANT_HIT",
            "75.0",
            "1",
            "1000",
            "30",
            "19",
            "-1.0",
            "-1.0",
            "-1.0",
            "-1.0",
            "0.63",
            "-0.04",
            "0.10",
            "WEAPON_AK_body",
            "null",
            "12",
            "14",
            "12",
            "0",
            "171",
            "64"};
}
// The record line that the import should build from Weapon's cells, with the fields joined by
// single blanks.
std::string WeaponLine(std::string_view identifier) {
    return std::string(identifier) + " INSTANT_HIT 75.0 1 1000 30 19 -1.0 -1.0 -1.0 -1.0 0.63 "
                                     "-0.04 0.10 WEAPON_AK_body null 12 14 12 0 171 64";
}

// The same with cell `column` (counted from 1) replaced.
Cells Weapon(std::string identifier, int column, std::string cell) {
    // The column must lie between 1 and 22. Any other value indexes outside the vector.
    Cells cells = Weapon(std::move(identifier));
    cells[static_cast<std::size_t>(column - 1)] = std::move(cell);
    return cells;
}
std::string WeaponLine(std::string_view identifier, int field, std::string_view value) {
    // Called with the same number and value as the matching Weapon call, so the expected line
    // changes the same field as the cells do.
    return weapondata::SetToken(WeaponLine(identifier), field, value);
}

// Dropping the Flags cell gives a 21-cell row, one short of the header.
Cells WithoutLastCell(Cells cells) {
    cells.pop_back();
    return cells;
}

// A CSV row of cells written as they stand, ended by CR LF.
std::string Row(const Cells& cells) {
    // Cells are joined as they stand, with no quoting added. Callers write their own CSV quoting,
    // e.g. "\"=\"\"75.0\"\"\"" for formula text.
    std::string row;
    for (std::size_t cell = 0; cell < cells.size(); ++cell)
        row += (cell == 0 ? "" : ",") + cells[cell];
    return row + "\r\n";
}

CellFinding Error(int row, int column, std::string message) {
    return {row, column, Severity::Error, std::move(message)};
}
CellFinding Warning(int row, int column, std::string message) {
    return {row, column, Severity::Warning, std::move(message)};
}

// Suffix shared by the messages for blanks, tabs and line breaks inside a field. The message for a
// NUL differs.
const std::string BreakingBytes = "; a field cannot hold blanks, tabs, line breaks or NUL bytes";
// The header without its CR LF, as it appears inside the messages for a missing, empty or short
// header.
const std::string HeaderNames =
    "Identifier,FireType,Range,Rate,Reload,AmountOfAmmo,Damage,Speed,Radius,LifeSpan,Spread,"
    "FireOffset1,FireOffset2,FireOffset3,Animation1,Animation2,AniLoopStart,AniLoopEnd,"
    "FireInAni1,FireInAni2,ModelID,Flags";

// The findings are expected in the order the import reports them. The records stay empty for a
// refused table, since a single error keeps every row out.
struct ImportCase {
    const char* name;
    std::string csv;
    std::vector<CellFinding> findings;
    std::vector<std::string> records; // when accepted
};

class Import : public testing::TestWithParam<ImportCase> {};

// Beyond matching the findings exactly, this checks that the counters agree with the list and that
// a table is accepted exactly when it has no error, whatever warnings it has.
TEST_P(Import, ReportsEveryCellProblemAndBuildsTheLines) {
    const ImportResult result = ImportTable(GetParam().csv, ImportOptions{});
    EXPECT_EQ(result.findings, GetParam().findings);
    int errors = 0;
    int warnings = 0;
    for (const CellFinding& finding : result.findings)
        ++(finding.severity == Severity::Error ? errors : warnings);
    EXPECT_EQ(result.errors, errors);
    EXPECT_EQ(result.warnings, warnings);
    EXPECT_EQ(result.Accepted(), errors == 0);
    // Records gives string_views. They are copied into strings so they compare with the expected
    // lines.
    const std::vector<std::string_view> records = result.Records();
    EXPECT_EQ(std::vector<std::string>(records.begin(), records.end()), GetParam().records);
}

// In HeaderInFormulaText, Header.substr(10) drops "Identifier" (10 characters) and keeps
// ",FireType,...", so only the first header cell is formula text. In Latin1CharactersBecomeBytes,
// the UTF-8 pair C3 89 (U+00C9) becomes the single byte 0xC9, and any character up to U+00FF maps
// to one byte. Quotes, commas and "=SUM(A1)" pass through into fields, drawing at most a warning.
INSTANTIATE_TEST_SUITE_P(
    Accepted, Import,
    testing::Values(
        ImportCase{"BareCells", Header + Row(Weapon("AK47")), {}, {WeaponLine("AK47")}},
        ImportCase{"FormulaTextCells",
                   Header + Row(Weapon("AK47", 3, "\"=\"\"75.0\"\"\"")) +
                       Row(Weapon("\"=\"\"AK48\"\"\"")),
                   {},
                   {WeaponLine("AK47"), WeaponLine("AK48")}},
        ImportCase{"HeaderInFormulaText",
                   "\"=\"\"Identifier\"\"\"" + Header.substr(10) + Row(Weapon("AK47")),
                   {},
                   {WeaponLine("AK47")}},
        ImportCase{"ByteOrderMarkAndLfRows",
                   "\xEF\xBB\xBF" + Header.substr(0, Header.size() - 2) + "\n" +
                       "AK47,INSTANT_HIT,75.0,1,1000,30,19,-1.0,-1.0,-1.0,-1.0,0.63,-0.04,0.10,"
                       "WEAPON_AK_body,null,12,14,12,0,171,64\n",
                   {},
                   {WeaponLine("AK47")}},
        ImportCase{"NoRowsAfterTheHeader", Header, {}, {}},
        ImportCase{"Latin1CharactersBecomeBytes",
                   Header + Row(Weapon("\xC3\x89P\xC3\x89"
                                       "E")),
                   {},
                   {WeaponLine("\xC9P\xC9"
                               "E")}},
        ImportCase{"QuotesCommasAndFormulasInFields",
                   Header + Row(Weapon("AK47", 15, "\"a,\"\"b\"\"\"")) + Row(Weapon("=SUM(A1)")),
                   {Warning(2, 15, "Animation1 'a,\"b\"' is not a name of letters, digits and _")},
                   {WeaponLine("AK47", 15, "a,\"b\""), WeaponLine("=SUM(A1)")}},
        // Texts a spreadsheet cannot have made from an error, and a weapon
        // whose identifier happens to be a field name.
        ImportCase{"ErrorValuesAsFormulaTextOrInsideAText",
                   Header + Row(Weapon("A", 15, "\"=\"\"#N/A\"\"\"")) +
                       Row(Weapon("B", 16, "Err:513x")) + Row(Weapon("Identifier")),
                   {Warning(2, 15, "Animation1 '#N/A' is not a name of letters, digits and _"),
                    Warning(3, 16, "Animation2 'Err:513x' is not a name of letters, digits and _")},
                   {WeaponLine("A", 15, "#N/A"), WeaponLine("B", 16, "Err:513x"),
                    WeaponLine("Identifier")}}),
    [](const testing::TestParamInfo<ImportCase>& info) { return info.param.name; });

// Rows count the header as row 1, so the first weapon is row 2. In NumbersOfTheRightKind, "1e3" in
// ModelID, "-.5" in Speed and "5." in Radius draw nothing, while "-12" in Reload is warned as not
// whole. Repeated identifiers are compared to the first row holding them, and a difference only in
// case gets its own message. Warnings keep every record.
INSTANTIATE_TEST_SUITE_P(
    Warnings, Import,
    testing::Values(
        ImportCase{"EmptyIdentifierAndFlags",
                   Header + Row(Weapon("AK47", 22, "")) + Row(Weapon("")),
                   {Warning(2, 22, "Flags is empty; the line will end with a blank"),
                    Warning(3, 1, "Identifier is empty; the line will start with a blank")},
                   {WeaponLine("AK47", 22, ""), WeaponLine("")}},
        ImportCase{"NumbersOfTheRightKind",
                   Header + Row(Weapon("A", 3, "\"7,5\"")) + Row(Weapon("B", 4, "1.5")) +
                       Row(Weapon("C", 21, "1e3")) + Row(Weapon("D", 5, "-12")) +
                       Row(Weapon("E", 8, "-.5")) + Row(Weapon("F", 9, "5.")),
                   {Warning(2, 3, "Range '7,5' is not a decimal number"),
                    Warning(3, 4, "Rate '1.5' is not a whole number"),
                    Warning(5, 5, "Reload '-12' is not a whole number")},
                   {WeaponLine("A", 3, "7,5"), WeaponLine("B", 4, "1.5"),
                    WeaponLine("C", 21, "1e3"), WeaponLine("D", 5, "-12"),
                    WeaponLine("E", 8, "-.5"), WeaponLine("F", 9, "5.")}},
        ImportCase{"UnknownFireTypeAndUnreadableFlags",
                   Header + Row(Weapon("A", 2, "melee")) + Row(Weapon("B", 22, "0x")),
                   {Warning(2, 2,
                            "fire type 'melee' is not one of MELEE, INSTANT_HIT, PROJECTILE, "
                            "AREA_EFFECT; the editor shows it as Melee and keeps it unless "
                            "another fire type is chosen"),
                    Warning(3, 22,
                            "Flags value '0x' is not a 32-bit integer (decimal, or hexadecimal "
                            "after $, x or 0x); the editor cannot show its flags and keeps it "
                            "unless a flag is changed")},
                   {WeaponLine("A", 2, "melee"), WeaponLine("B", 22, "0x")}},
        ImportCase{"RepeatedIdentifiers",
                   Header + Row(Weapon("AK47")) + Row(Weapon("ak47")) + Row(Weapon("AK47")),
                   {Warning(3, 1, "identifier 'ak47' differs only in case from 'AK47' on row 2"),
                    Warning(4, 1, "identifier 'AK47' is already used on row 2")},
                   {WeaponLine("AK47"), WeaponLine("ak47"), WeaponLine("AK47")}}),
    [](const testing::TestParamInfo<ImportCase>& info) { return info.param.name; });

// A missing cell is reported at the first absent column (22), an extra one at the first surplus
// column (23), and the bare "\r\n" as an empty row 5 at column 1. In NulEndsTheReading, the NUL in
// row 3's second cell stops the reading, so the 1000 further NULs and row C's empty Range draw
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Refused, Import,
    testing::Values(
        ImportCase{"CellCounts",
                   Header + Row(WithoutLastCell(Weapon("A"))) + Row(Weapon("B")) +
                       Row(Weapon("C", 22, "64,1")) + "\r\n",
                   {Error(2, 22, "row has 21 cells, expected 22"),
                    Error(4, 23, "row has 23 cells, expected 22"),
                    Error(5, 1, "row is empty, expected 22 cells")},
                   {}},
        ImportCase{"BytesThatWouldSplitAField",
                   Header + Row(Weapon("A", 3, "7 5")) + Row(Weapon("B", 15, "\"a\tb\"")) +
                       Row(Weapon("\"C\r\nD\"")) + Row(Weapon("E", 16, std::string("n\0l", 3))),
                   {Error(2, 3, "Range holds a blank" + BreakingBytes),
                    Error(3, 15, "Animation1 holds a tab" + BreakingBytes),
                    Error(4, 1, "Identifier holds a line break" + BreakingBytes),
                    Error(5, 16,
                          "the cell holds a NUL byte, which no field can hold; the file is not "
                          "read past it")},
                   {}},
        // Only the row's first NUL counts: nothing after it is read.
        ImportCase{"NulEndsTheReading",
                   Header + Row(Weapon("A", 3, "")) + "B,\0" + std::string(1000, '\0') +
                       Row(Weapon("C", 3, "")),
                   {Error(2, 3,
                          "Range is empty; an empty field between two others cannot be "
                          "written, as the blanks around it merge"),
                    Error(3, 2,
                          "the cell holds a NUL byte, which no field can hold; the file is not "
                          "read past it")},
                   {}},
        ImportCase{"SpreadsheetErrorValues",
                   Header + Row(Weapon("A", 15, "Err:513")) + Row(Weapon("#NAME?")) +
                       Row(Weapon("C", 3, "\"#N/A\"")) + Row(Weapon("D", 22, "#VALUE!")),
                   {Error(2, 15,
                          "the cell holds 'Err:513', which a spreadsheet writes for a value it "
                          "lost or could not compute; put the field's value back in the cell"),
                    Error(3, 1,
                          "the cell holds '#NAME?', which a spreadsheet writes for a value it "
                          "lost or could not compute; put the field's value back in the cell"),
                    Error(4, 3,
                          "the cell holds '#N/A', which a spreadsheet writes for a value it "
                          "lost or could not compute; put the field's value back in the cell"),
                    Error(5, 22,
                          "the cell holds '#VALUE!', which a spreadsheet writes for a value it "
                          "lost or could not compute; put the field's value back in the cell")},
                   {}},
        // A second header, bare or in formula text, with a cell changed: one
        // error at its row, not a weapon named Identifier with warnings.
        ImportCase{"HeaderRowRepeated",
                   Header + Row(Weapon("A")) + Header + Row(Weapon("B")) +
                       "\"=\"\"Identifier\"\"\",\"=\"\"FireType\"\"\"" +
                       Header.substr(19, Header.size() - 19 - 7) + "x\r\n",
                   {Error(3, 1,
                          "the row names the fields, as the header row does; only row 1 names "
                          "them, every other row is a weapon"),
                    Error(5, 1,
                          "the row names the fields, as the header row does; only row 1 names "
                          "them, every other row is a weapon")},
                   {}},
        ImportCase{"EmptyInnerCells",
                   Header + Row(Weapon("A", 2, "")) + Row(Weapon("B", 21, "\"=\"\"\"\"\"")),
                   {Error(2, 2,
                          "FireType is empty; an empty field between two others cannot be "
                          "written, as the blanks around it merge"),
                    Error(3, 21,
                          "ModelID is empty; an empty field between two others cannot be "
                          "written, as the blanks around it merge")},
                   {}},
        ImportCase{
            "IdentifierThatMakesAComment",
            Header + Row(Weapon("#AK")),
            {Error(2, 1, "Identifier '#AK' starts with '#', so the line would be a comment")},
            {}},
        // A marker line never loads: the table would not either.
        ImportCase{"IdentifierThatMakesAConflictMarker",
                   Header + Row(Weapon("=======")) + Row(Weapon("<<<<<<<<")),
                   {Error(2, 1,
                          "Identifier '=======' is a merge conflict marker, so the line would be "
                          "one")},
                   {}},
        ImportCase{
            "CharactersWithoutAByte",
            Header + Row(Weapon("A", 15, "\xE2\x82\xAC")) + Row(Weapon("caf\xE9")),
            {Error(2, 15,
                   "character U+20AC has no byte in the table, which holds only the "
                   "characters U+0000 to U+00FF"),
             Error(3, 1, "byte 0xE9 is not UTF-8; save the CSV with the UTF-8 character set")},
            {}},
        ImportCase{"MalformedFormulaText",
                   Header + Row(Weapon("A", 3, "\"=\"\"7\"\"5\"\"\"")),
                   {Error(2, 3,
                          "the cell starts with =\" like formula text, but a quote inside it "
                          "is not doubled")},
                   {}},
        ImportCase{"EmptyFile",
                   "",
                   {Error(1, 1, "the file is empty; row 1 must name the fields: " + HeaderNames)},
                   {}},
        ImportCase{
            "HeaderMissing",
            Row(Weapon("A")) + Row(Weapon("B")),
            {Error(1, 1, "the header row is missing; row 1 must name the fields: " + HeaderNames)},
            {}},
        ImportCase{"HeaderCellsWrong",
                   "Identifier,Firetype" + Header.substr(19, Header.size() - 19 - 8) + "\r\n" +
                       Row(Weapon("A")),
                   {Error(1, 2, "header cell 'Firetype' should be 'FireType'"),
                    Error(1, 22, "header row has 21 cells, expected 22: " + HeaderNames)},
                   {}},
        ImportCase{"QuotingStopsTheReadingButEarlierProblemsStay",
                   Header + Row(Weapon("A", 3, "")) + Row(Weapon("B", 4, "1\"")) +
                       Row(Weapon("C", 3, "")),
                   {Error(2, 3,
                          "Range is empty; an empty field between two others cannot be "
                          "written, as the blanks around it merge"),
                    Error(3, 4,
                          "a quote inside a cell that does not start with one; quote the "
                          "whole cell and double the quote")},
                   {}}),
    [](const testing::TestParamInfo<ImportCase>& info) { return info.param.name; });

// The CSV has two warnings, for the empty identifier and the unknown fire type LASER. Strict mode
// reports the same findings with the same messages, all as errors, and then keeps neither records
// nor record text.
TEST(ImportStrict, TurnsEveryWarningIntoAnErrorAndKeepsNoRecords) {
    const std::string csv =
        Header + Row(Weapon("")) + Row(Weapon("A", 2, "LASER")) + Row(Weapon("B"));
    const ImportResult lenient = ImportTable(csv, ImportOptions{});
    const ImportResult strict = ImportTable(csv, ImportOptions{.strict = true});
    ASSERT_EQ(lenient.warnings, 2);
    EXPECT_EQ(lenient.Records().size(), 3u);
    EXPECT_EQ(strict.errors, 2);
    EXPECT_EQ(strict.warnings, 0);
    EXPECT_FALSE(strict.Accepted());
    EXPECT_TRUE(strict.Records().empty());
    EXPECT_TRUE(strict.recordText.empty());
    ASSERT_EQ(strict.findings.size(), lenient.findings.size());
    for (std::size_t i = 0; i < strict.findings.size(); ++i) {
        EXPECT_EQ(strict.findings[i].severity, Severity::Error);
        EXPECT_EQ(strict.findings[i].message, lenient.findings[i].message);
    }
}

} // namespace
