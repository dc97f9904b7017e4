// The CSV that export writes, cell by cell.

#include "tableexport.h"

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

TEST(Export, WritesFormulaTextWhereASpreadsheetWouldChangeTheCell) {
    EXPECT_EQ(ExportTable(Records, ExportOptions{}),
              Header + "AK47,INSTANT_HIT,\"=\"\"75.0\"\"\",\"=\"\"1\"\"\",\"=\"\"1000\"\"\","
                       "\"=\"\"30\"\"\",\"=\"\"19\"\"\",\"=\"\"-1.0\"\"\",\"=\"\"-1.0\"\"\","
                       "\"=\"\"-1.0\"\"\",\"=\"\"-1.0\"\"\",\"=\"\"0.63\"\"\",\"=\"\"-0.04\"\"\","
                       "\"=\"\"0.10\"\"\",WEAPON_AK_body,null,\"=\"\"12\"\"\",\"=\"\"14\"\"\","
                       "\"=\"\"12\"\"\",\"=\"\"0\"\"\",\"=\"\"171\"\"\",\"=\"\"64\"\"\"\r\n"
                       // An empty identifier and an empty Flags stay empty cells.
                       ",\"=\"\"=HYPERLINK(\"\"\"\"x\"\"\"\")\"\"\",\"=\"\"a,b\"\"\","
                       "\"=\"\"TRUE\"\"\",_x,\"=\"\"1e3\"\"\",\"=\"\"007\"\"\","
                       "\"=\"\"\xC3\x89P\xC3\x89\"\"\","
                       "\"=\"\"\"\"\"\"=\"\"\"\"\"\"\"\"q\"\"\"\"\"\"\"\"\"\"\"\"\"\"\","
                       "\"=\"\"=\"\"\"\"q\"\"\"\"\"\"\",\"=\"\"0.10\"\"\",x,y,z,w,v,u,t,s,r,"
                       "\"=\"\"\x01\"\"\",\r\n");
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
    EXPECT_EQ(ExportTable(weapondata::LineList{}, ExportOptions{}), Header);
    EXPECT_EQ(ExportTable(weapondata::LineList{}, ExportOptions{.byteOrderMark = true}),
              "\xEF\xBB\xBF" + Header);
    EXPECT_EQ(
        ExportTable(weapondata::LineList{}, ExportOptions{.plain = true, .byteOrderMark = true}),
        "\xEF\xBB\xBF" + Header);
}

} // namespace
