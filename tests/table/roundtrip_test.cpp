// The promise of the bridge: for any table the editor loads, export followed
// by import gives byte for byte what the editor's save writes for it.

#include "fileservices.h"
#include "tableexport.h"
#include "tableimport.h"
#include "tempdir.h"
#include "weapondocument.h"

#include <gtest/gtest.h>

using namespace weapontable;

namespace {

// Fields 2 to 22 of an ordinary record, each after one blank.
const std::string Tail = " INSTANT_HIT 75.0 1 1000 30 19 -1.0 -1.0 -1.0 -1.0 0.63 -0.04 0.10 "
                         "WEAPON_AK_body null 12 14 12 0 171 64";

// Bytes a field can hold: all but the separators, the line breaks and NUL.
std::vector<char> FieldBytes() {
    std::vector<char> bytes;
    for (int value = 1; value < 256; ++value) {
        const char byte = static_cast<char>(value);
        if (byte != ' ' && byte != '\t' && byte != '\r' && byte != '\n')
            bytes.push_back(byte);
    }
    return bytes;
}

// For every byte a record whose fields are the byte alone, the byte first
// and the byte last (a "#" never first on the line: that would be a comment).
std::string EveryByteInEveryPlace() {
    std::string text;
    int number = 0;
    for (const char byte : FieldBytes()) {
        text += byte == '#' ? "X#" : std::string(1, byte);
        for (int field = 2; field <= 22; ++field) {
            text += ' ';
            text += field % 3 == 0   ? std::string(1, byte)
                    : field % 3 == 1 ? byte + std::to_string(number)
                                     : std::to_string(number) + byte;
        }
        text += "\r\n";
        ++number;
    }
    return text;
}

struct TableCase {
    const char* name;
    std::string text;
};

class ExportThenImport : public testing::TestWithParam<TableCase> {
protected:
    testsupport::TempDir dir_;
};

// The saved text without its second line, the date of the save.
std::string WithoutDateLine(const std::string& saved) {
    const std::size_t first = saved.find("\r\n");
    const std::size_t second = saved.find("\r\n", first + 2);
    return saved.substr(0, first) + saved.substr(second);
}

TEST_P(ExportThenImport, GivesWhatTheEditorSaves) {
    const std::string table = dir_.File("weapon.dat");
    testsupport::WriteBytes(table, GetParam().text);
    weapondata::WeaponDocument loaded;
    ASSERT_EQ(loaded.Load(table), weapondata::LoadOutcome::Loaded);
    const weapondata::LineList records = loaded.WeaponLines();
    loaded.ListIdentifiers();
    ASSERT_TRUE(loaded.DoSave(dir_.File("editor.dat")));
    const std::string editorSaved = weapondata::ReadWholeFile(dir_.File("editor.dat"));

    for (const bool plain : {false, true}) {
        for (const bool byteOrderMark : {false, true}) {
            SCOPED_TRACE(std::string(plain ? "plain" : "formula text") +
                         (byteOrderMark ? ", byte-order mark" : ""));
            const std::string csv = ExportTable(records, {plain, byteOrderMark});
            const ImportResult imported = ImportTable(csv, ImportOptions{});
            ASSERT_TRUE(imported.Accepted()) << imported.findings.front().message;
            const std::vector<std::string_view> lines = imported.Records();
            weapondata::WeaponDocument document(
                weapondata::LineList(std::vector<std::string>(lines.begin(), lines.end())));
            ASSERT_TRUE(document.DoSave(dir_.File("imported.dat")));
            EXPECT_EQ(WithoutDateLine(weapondata::ReadWholeFile(dir_.File("imported.dat"))),
                      WithoutDateLine(editorSaved));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    AwkwardTables, ExportThenImport,
    testing::Values(
        TableCase{"Empty", ""},
        TableCase{"CommentsOnly", "# weapons\r\n#\r\n\r\nENDWEAPONDATA\r\n"},
        TableCase{"LeadingBlankWithEmptyIdentifierAndTrailingBlankWithEmptyFlags",
                  "# x\r\n" + Tail + "\r\n\t \t" + Tail.substr(1) + "\r\nAK47" +
                      Tail.substr(0, Tail.size() - 2) + "\t\r\n"},
        TableCase{"RunsOfBlanksAndTabs",
                  "AK47\t\tINSTANT_HIT    75.0 1 1000 30 19 -1.0 -1.0 -1.0 -1.0 0.63 -0.04 \t0.10 "
                  "WEAPON_AK_body null 12 14 12 0 171 64\nENDWEAPONDATA\nB" +
                      Tail + "\r"},
        TableCase{"QuotesCommasAndFormulaText",
                  "\" \"\" a,b , \"a,b\" =\"x\" =\"\" =\" = =\"\"\" \"=\"\"x\"\"\" ,\" ' '= @ + - "
                  "=1+1 =HYPERLINK(\"x\") 1 2 3\r\n"},
        TableCase{"WhatSpreadsheetsTakeForNumbersDatesAndTruthValues",
                  "TRUE false 007 1e3 -0 +1 .5 1/2 12:30 2026-12-17 1,5 0x10 $1 %5 Wahr VRAI 00 "
                  "1.50 2e-3 -1.0 0.10 171\r\n"},
        // Texts import refuses in a bare cell, and a weapon with a field name
        // or two for fields.
        TableCase{"SpreadsheetErrorValuesAndFieldNames",
                  "Err:513 #NAME? #VALUE! #REF! #DIV/0! #N/A #NUM! #NULL! Err:1 Range Rate 1 2 3 "
                  "4 5 6 7 8 9 10 11\r\nIdentifier FireType Range 1 2 3 4 5 6 7 8 9 10 11 12 13 "
                  "14 15 16 17 18 19\r\n"},
        TableCase{"EveryByteInEveryPlace", EveryByteInEveryPlace()}),
    [](const testing::TestParamInfo<TableCase>& info) { return info.param.name; });

} // namespace
