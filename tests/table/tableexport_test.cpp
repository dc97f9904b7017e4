// The CSV that export writes, cell by cell.

#include "tableexport.h"
#include "weaponrecord.h"

#include <gtest/gtest.h>

using namespace weapontable;

namespace {

const std::string Header =
    "Identifier,FireType,Range,Rate,Reload,AmountOfAmmo,Damage,Speed,Radius,LifeSpan,Spread,"
    "FireOffset1,FireOffset2,FireOffset3,Animation1,Animation2,AniLoopStart,AniLoopEnd,"
    "FireInAni1,FireInAni2,ModelID,Flags\r\n";

const weapondata::LineList Records{
    "AK47 INSTANT_HIT 75.0 1 1000 30 19 -1.0 -1.0 -1.0 -1.0 0.63 -0.04 0.10 WEAPON_AK_body null "
    "12 14 12 0 171 64",
    " =HYPERLINK(\"x\") a,b TRUE _x 1e3 007 \xC9P\xC9 \"=\"\"q\"\"\" =\"q\" 0.10 x y z w v u t s r "
    "\x01 "};

// A cell of formula text as the CSV holds it: ="text" in quotes, each quote
// doubled twice over.
std::string Formula(const std::string& text) {
    std::string cell = "\"=\"\"";
    for (const char c : text)
        cell += c == '"' ? std::string("\"\"\"\"") : std::string(1, c);
    return cell + "\"\"\"";
}

// A spreadsheet set to another language reads other words as truth values
// (Danish "Sand", Finnish "Tosi"), so every cell with text is formula text,
// the header's too; only an empty cell stays bare.
TEST(Export, WritesEveryCellWithTextAsFormulaText) {
    std::string header;
    for (const weapondata::RecordField& field : weapondata::RecordFields)
        header += (header.empty() ? "" : ",") + Formula(std::string(field.name));
    EXPECT_EQ(ExportTable(Records, ExportOptions{}),
              header + "\r\n" +
                  "\"=\"\"AK47\"\"\",\"=\"\"INSTANT_HIT\"\"\",\"=\"\"75.0\"\"\",\"=\"\"1\"\"\","
                  "\"=\"\"1000\"\"\",\"=\"\"30\"\"\",\"=\"\"19\"\"\",\"=\"\"-1.0\"\"\","
                  "\"=\"\"-1.0\"\"\",\"=\"\"-1.0\"\"\",\"=\"\"-1.0\"\"\",\"=\"\"0.63\"\"\","
                  "\"=\"\"-0.04\"\"\",\"=\"\"0.10\"\"\",\"=\"\"WEAPON_AK_body\"\"\","
                  "\"=\"\"null\"\"\",\"=\"\"12\"\"\",\"=\"\"14\"\"\",\"=\"\"12\"\"\","
                  "\"=\"\"0\"\"\",\"=\"\"171\"\"\",\"=\"\"64\"\"\"\r\n"
                  // An empty identifier and an empty Flags stay empty cells.
                  ",\"=\"\"=HYPERLINK(\"\"\"\"x\"\"\"\")\"\"\",\"=\"\"a,b\"\"\","
                  "\"=\"\"TRUE\"\"\",\"=\"\"_x\"\"\",\"=\"\"1e3\"\"\",\"=\"\"007\"\"\","
                  "\"=\"\"\xC3\x89P\xC3\x89\"\"\","
                  "\"=\"\"\"\"\"\"=\"\"\"\"\"\"\"\"q\"\"\"\"\"\"\"\"\"\"\"\"\"\"\","
                  "\"=\"\"=\"\"\"\"q\"\"\"\"\"\"\",\"=\"\"0.10\"\"\",\"=\"\"x\"\"\","
                  "\"=\"\"y\"\"\",\"=\"\"z\"\"\",\"=\"\"w\"\"\",\"=\"\"v\"\"\",\"=\"\"u\"\"\","
                  "\"=\"\"t\"\"\",\"=\"\"s\"\"\",\"=\"\"r\"\"\",\"=\"\"\x01\"\"\",\r\n");
}

TEST(Export, PlainWritesBareCellsButKeepsWhatImportWouldUnwrap) {
    EXPECT_EQ(ExportTable(Records, ExportOptions{.plain = true}),
              Header +
                  "AK47,INSTANT_HIT,75.0,1,1000,30,19,-1.0,-1.0,-1.0,-1.0,0.63,-0.04,0.10,"
                  "WEAPON_AK_body,null,12,14,12,0,171,64\r\n"
                  ",\"=HYPERLINK(\"\"x\"\")\",\"a,b\",TRUE,_x,1e3,007,\xC3\x89P\xC3\x89,"
                  "\"\"\"=\"\"\"\"q\"\"\"\"\"\"\",\"=\"\"=\"\"\"\"q\"\"\"\"\"\"\",0.10,x,y,z,w,v,u,"
                  "t,s,r,\x01,\r\n");
}

TEST(Export, ByteOrderMarkComesFirstAndAnEmptyTableIsItsHeader) {
    const std::string formulaHeader = ExportTable(weapondata::LineList{}, ExportOptions{});
    EXPECT_TRUE(formulaHeader.starts_with(Formula("Identifier") + "," + Formula("FireType") + ","))
        << formulaHeader;
    EXPECT_TRUE(formulaHeader.ends_with("," + Formula("Flags") + "\r\n")) << formulaHeader;
    EXPECT_EQ(ExportTable(weapondata::LineList{}, ExportOptions{.byteOrderMark = true}),
              "\xEF\xBB\xBF" + formulaHeader);
    EXPECT_EQ(
        ExportTable(weapondata::LineList{}, ExportOptions{.plain = true, .byteOrderMark = true}),
        "\xEF\xBB\xBF" + Header);
}

// A record line whose Animation1 (field 15, CSV column 15) holds the field.
std::string LineWithAnimation(const std::string& field) {
    return "AK47 MELEE 1 1 1 1 1 1 1 1 1 1 1 1 " + field + " null 1 1 1 1 1 1\r\n";
}

TEST(SpreadsheetLosses, AreTheFieldsASpreadsheetCannotGiveBack) {
    struct LossCase {
        std::string field;
        std::string warning; // empty for none
    };
    const std::vector<LossCase> table{
        {"WEAPON_AK_body", ""},
        {std::string(1022, 'x'), ""},
        {std::string(1023, 'x'), "has 1023 characters"},
        {std::string(1020, '\xE9') + "\"\"", ""}, // a character is a byte, a quote one too
        {"=\"a\"", "has the form of formula text"},
        {"=\"\"", "has the form of formula text"},
        {"=\"", ""},
        {"=a\"", ""},
        {"Err:513", "is 'Err:513'"},
        {"#DIV/0!", "is '#DIV/0!'"},
        {"#x", ""},
        {"Err:", ""},
        {"a:b", ""},
        {"a\x7F", ""},
        {"a\x1B", "holds the control character 0x1B"},
    };
    for (const LossCase& c : table) {
        // A comment before the line: the warning names the line of the table
        // and the row of the CSV, which differ.
        const std::vector<weaponcheck::Finding> findings =
            FindSpreadsheetLosses("# x\r\n" + LineWithAnimation(c.field));
        if (c.warning.empty()) {
            EXPECT_TRUE(findings.empty()) << c.field.substr(0, 20);
            continue;
        }
        ASSERT_EQ(findings.size(), 1u) << c.field.substr(0, 20);
        EXPECT_EQ(findings[0].line, 2);
        EXPECT_EQ(findings[0].severity, weaponcheck::Severity::Warning);
        EXPECT_TRUE(findings[0].message.starts_with("Animation1 in cell 2:15 " + c.warning))
            << findings[0].message;
    }
}

} // namespace
