// Runs the built armorist-table as modders and scripts do: exports, imports,
// refusals, files that cannot be read or written, the command line, and the
// trip through LibreOffice Calc.

#include "fileservices.h"
#include "programrun.h"
#include "sizelessfile.h"
#include "tempdir.h"
#include "weapondocument.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

using testsupport::ProgramOutcome;

// Fixture folder set by the build; it is also RunTable's default working folder, so tests can name
// fixtures such as "spreadsheet.dat" by their bare name.
const std::string FixturesDir = ARMORIST_TABLE_FIXTURES_DIR;

// Builds a full path such as FixturesDir + "/languages.dat". This is needed where the path is used
// from the test's own process (EditorSaved, ReadBytes) or from a run in another folder, since only
// the program runs inside FixturesDir.
std::string Fixture(std::string_view name) {
    return FixturesDir + "/" + std::string(name);
}

// Runs the program in folder, so that paths print as given.
ProgramOutcome RunTable(const std::vector<std::string>& arguments,
                        const std::string& folder = FixturesDir) {
    // Starts the built program given by the build; the returned outcome carries the exit status
    // and the captured standard output and error that every test checks.
    return testsupport::RunProgram(ARMORIST_TABLE_PROGRAM, arguments, folder);
}

// The text without its second line, the date of the save.
std::string WithoutDateLine(const std::string& saved) {
    // Drops the second CRLF-ended line and keeps one break. For "A\r\nB\r\nC", first is 1 and
    // second is 4, giving "A" + "\r\nC". Two saves made at different moments then compare equal.
    const std::size_t first = saved.find("\r\n");
    const std::size_t second = saved.find("\r\n", first + 2);
    // With fewer than two line breaks there is no second line to drop, so the text is returned
    // unchanged.
    if (first == std::string::npos || second == std::string::npos)
        return saved;
    return saved.substr(0, first) + saved.substr(second);
}

// What the editor's Save File writes for a table it loaded.
std::string EditorSaved(const std::string& table, const testsupport::TempDir& dir) {
    // Loads and saves in-process with the same WeaponDocument calls the editor makes, to give the
    // bytes that import must reproduce. EXPECT rather than ASSERT lets the function still return
    // text for the caller's comparison.
    weapondata::WeaponDocument document;
    EXPECT_EQ(document.Load(table), weapondata::LoadOutcome::Loaded) << table;
    document.ListIdentifiers();
    // The save goes to a fixed name in dir, so a second call in the same test overwrites the
    // first.
    EXPECT_TRUE(document.DoSave(dir.File("editor-saved.dat")));
    return weapondata::ReadWholeFile(dir.File("editor-saved.dat"));
}

// The 22 column names, in table order and ending in CRLF, as import expects on row 1. Refusal
// cases and file-trouble cases build their CSV input from it.
const std::string Header =
    "Identifier,FireType,Range,Rate,Reload,AmountOfAmmo,Damage,Speed,Radius,LifeSpan,Spread,"
    "FireOffset1,FireOffset2,FireOffset3,Animation1,Animation2,AniLoopStart,AniLoopEnd,"
    "FireInAni1,FireInAni2,ModelID,Flags\r\n";
// One record with all 22 fields. It starts with the 4 characters AK47, so ValidRow.substr(4)
// begins at the first comma.
const std::string ValidRow = "AK47,INSTANT_HIT,75.0,1,1000,30,19,-1.0,-1.0,-1.0,-1.0,0.63,-0.04,"
                             "0.10,WEAPON_AK_body,null,12,14,12,0,171,64\r\n";

// By default each exported cell is formula text with doubled quotes: Identifier becomes
// "=""Identifier""". The test checks that "-o FILE" and "--output=FILE" write exactly the bytes
// printed to stdout. It also checks that --bom adds only the three UTF-8 byte order mark bytes in
// front.
TEST(TableProgramExport, WritesTheSameCsvToAFileAsToStandardOutput) {
    testsupport::TempDir dir;
    const ProgramOutcome toStdout = RunTable({"export", "spreadsheet.dat"});
    EXPECT_EQ(toStdout.status, 0);
    EXPECT_EQ(toStdout.err, "");
    EXPECT_TRUE(toStdout.out.starts_with("\"=\"\"Identifier\"\"\",\"=\"\"FireType\"\"\","))
        << toStdout.out;
    // The identifier =1+1 is also wrapped as text, so a spreadsheet shows it rather than computing
    // it.
    EXPECT_NE(toStdout.out.find("\r\n\"=\"\"=1+1\"\"\",\"=\"\"AREA_EFFECT\"\"\","),
              std::string::npos);

    const std::string csv = dir.File("weapons.csv");
    const ProgramOutcome toFile = RunTable({"export", "-o", csv, "spreadsheet.dat"});
    EXPECT_EQ(toFile.status, 0);
    // With an output file, standard output stays empty.
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(testsupport::ReadBytes(csv), toStdout.out);

    const ProgramOutcome withBom =
        RunTable({"export", "--bom", "--output=" + csv, "spreadsheet.dat"});
    EXPECT_EQ(withBom.status, 0);
    EXPECT_EQ(testsupport::ReadBytes(csv), "\xEF\xBB\xBF" + toStdout.out);
}

TEST(TableProgramImport, WritesWhatTheEditorSavesToAFileOrStandardOutput) {
    testsupport::TempDir dir;
    const std::string csv = dir.File("weapons.csv");
    // "-o" placed after the operand is accepted as well as before it.
    ASSERT_EQ(RunTable({"export", "spreadsheet.dat", "-o", csv}).status, 0);

    const std::string table = dir.File("weapon.dat");
    // Import must write the same bytes as the editor's save, apart from the date line. The next
    // check pins the first two lines to the program's header comment and the start of the date
    // line.
    const ProgramOutcome toFile = RunTable({"import", csv, "-o", table});
    EXPECT_EQ(toFile.status, 0) << toFile.err;
    EXPECT_EQ(toFile.out, "");
    const std::string saved = testsupport::ReadBytes(table);
    EXPECT_EQ(WithoutDateLine(saved),
              WithoutDateLine(EditorSaved(Fixture("spreadsheet.dat"), dir)));
    EXPECT_TRUE(saved.starts_with("# Generated with Armorist v0.9\r\n# Created ")) << saved;

    // Without -o the table goes to stdout. Warnings still go to stderr while the status stays 0.
    const ProgramOutcome toStdout = RunTable({"import", csv});
    EXPECT_EQ(toStdout.status, 0);
    EXPECT_EQ(WithoutDateLine(toStdout.out), WithoutDateLine(saved));
    // The warnings about the awkward values, as ROW:COLUMN of the CSV.
    EXPECT_NE(toStdout.err.find(csv + ":5:22: warning: Flags value 'x' is not a 32-bit integer"),
              std::string::npos)
        << toStdout.err;
}

// A table whose size says 0 (as the system's files under /proc do) is
// exported whole, not as an empty table.
TEST(TableProgramExport, ReadsATableWithoutASizeWhole) {
    const testsupport::SizelessFile table(
        "# one weapon\r\nAK47 INSTANT_HIT 75.0 1 1000 30 19 -1.0 -1.0 -1.0 -1.0 0.63 -0.04 0.10 "
        "WEAPON_AK_body null 12 14 12 0 171 64\r\n");
    // --plain writes bare cells, so the data row must equal ValidRow byte for byte; the header
    // line is skipped by cutting after the first CRLF.
    const ProgramOutcome outcome = RunTable({"export", "--plain", table.Path()});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out.substr(outcome.out.find("\r\n") + 2), ValidRow);
}

// File names are bytes: one that is no UTF-8 names the same file on the way
// in and out.
TEST(TableProgramFiles, NamesThatAreNoUtf8AreUsedAsTheyAre) {
    testsupport::TempDir dir;
    // The bytes 0xE9 and 0xFF do not form valid UTF-8. Running in dir lets both commands use these
    // names relative to it, and the output name is checked on disk afterwards.
    std::filesystem::copy_file(Fixture("spreadsheet.dat"), dir.File("t\xE9.dat"));
    ASSERT_EQ(RunTable({"export", "t\xE9.dat", "-o", "w\xFF.csv"}, dir.Path().string()).status, 0);
    ASSERT_EQ(RunTable({"import", "w\xFF.csv", "-o", "b\xE9\xFF.dat"}, dir.Path().string()).status,
              0);
    EXPECT_TRUE(std::filesystem::exists(dir.File("w\xFF.csv")));
    EXPECT_EQ(WithoutDateLine(testsupport::ReadBytes(dir.File("b\xE9\xFF.dat"))),
              WithoutDateLine(EditorSaved(Fixture("spreadsheet.dat"), dir)));
}

// A table exported by default, opened and saved again by LibreOffice Calc
// with its default CSV options (csv to ods, ods to csv), imports to the same
// table. The fixture was made that way by LibreOffice 7.4 from the export of
// spreadsheet.dat; formulas such as =1+1 come back as their text.
TEST(TableProgramSpreadsheet, CalcSavedCsvImportsToTheSameTable) {
    testsupport::TempDir dir;
    const std::string table = dir.File("weapon.dat");
    // spreadsheet-calc.csv is read relative to FixturesDir, where RunTable runs by default.
    const ProgramOutcome imported = RunTable({"import", "spreadsheet-calc.csv", "-o", table});
    EXPECT_EQ(imported.status, 0) << imported.err;
    const std::string saved = testsupport::ReadBytes(table);
    EXPECT_EQ(WithoutDateLine(saved),
              WithoutDateLine(EditorSaved(Fixture("spreadsheet.dat"), dir)));
    // The identifier =1+1 and the field 1,000 come back as plain text in the table, not as a
    // computed value or a reformatted number.
    EXPECT_NE(saved.find("\r\n=1+1 AREA_EFFECT 1,000 "), std::string::npos);
    EXPECT_NE(saved.find(" =HYPERLINK(\"x\") @SUM(A1) "), std::string::npos);
}

// Looks for soffice in three fixed folders and returns the first that exists. The empty string
// means none was found, and callers use that to skip.
std::string FindOffice() {
    for (const char* folder : {"/usr/bin", "/usr/local/bin", "/opt/libreoffice/program"}) {
        const std::string office = std::string(folder) + "/soffice";
        if (std::filesystem::exists(office))
            return office;
    }
    return {};
}

// Exports to weapons.csv, has Calc convert it to ODS and back to CSV, then imports the result and
// compares it with the editor's save of the fixture.
TEST(TableProgramSpreadsheet, LibreOfficeRoundTripKeepsTheTable) {
    const std::string office = FindOffice();
    if (office.empty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed; the saved fixture stands in";
    testsupport::TempDir dir;
    const std::string csv = dir.File("weapons.csv");
    ASSERT_EQ(RunTable({"export", "spreadsheet.dat", "-o", csv}).status, 0);

    // A profile of its own, so that no user setting and no running office
    // takes part.
    const std::string profile = "-env:UserInstallation=file://" + dir.File("profile");
    // ods must come first. The first pass turns weapons.csv into weapons.ods, and the second turns
    // that into a new weapons.csv that replaces the export read at the end.
    for (const char* format : {"ods", "csv"}) {
        // The source is the other format: weapons.csv when converting to ods, weapons.ods when
        // converting to csv.
        const std::string source =
            dir.File(std::string("weapons.") + (std::string(format) == "ods" ? "csv" : "ods"));
        const ProgramOutcome converted = testsupport::RunProgram(
            office,
            {profile, "--headless", "--convert-to", format, "--outdir", dir.File("calc"), source},
            dir.Path().string(), 180000);
        ASSERT_EQ(converted.status, 0) << converted.err;
        // Calc writes into the calc folder; the rename moves the result next to the source names,
        // so the next pass and the final import find it.
        std::filesystem::rename(dir.File(std::string("calc/weapons.") + format),
                                dir.File(std::string("weapons.") + format));
    }
    const std::string table = dir.File("weapon.dat");
    // csv now holds the file Calc saved, not the original export.
    const ProgramOutcome imported = RunTable({"import", csv, "-o", table});
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(WithoutDateLine(testsupport::ReadBytes(table)),
              WithoutDateLine(EditorSaved(Fixture("spreadsheet.dat"), dir)));
}

// A table whose fields are the words that spreadsheets read as TRUE or
// FALSE in one language or another (Danish SAND, Finnish TOSI, Czech
// PRAVDA), in capitals, small letters and mixed case, goes through
// LibreOffice Calc set to each language and comes back unchanged: export
// writes them as formula text, which no language reads as anything else.
struct Language {
    const char* name;
    // This id fills the last slot of the --infilter string below.
    int id; // the Windows language id, as LibreOffice's CSV import takes it
};

// googletest prints a parameter through a PrintTo found by argument lookup, so failure messages
// show the language name instead of raw struct bytes.
void PrintTo(const Language& language, std::ostream* os) {
    *os << language.name;
}

// googletest builds a new fixture object for each test, so every language and every test gets its
// own empty dir_.
class SpreadsheetLanguage : public testing::TestWithParam<Language> {
protected:
    // The CSV, as LibreOffice saved it, imported: the table as the editor
    // saves it, field for field.
    void ExpectTheTableFrom(const std::string& csv) {
        // The table and its comparison copy are both written in dir_. The CSV path must be
        // absolute or relative to FixturesDir, because RunTable runs there.
        const std::string table = dir_.File("weapon.dat");
        const ProgramOutcome imported = RunTable({"import", csv, "-o", table});
        EXPECT_EQ(imported.status, 0) << imported.err;
        EXPECT_EQ(WithoutDateLine(testsupport::ReadBytes(table)),
                  WithoutDateLine(EditorSaved(Fixture("languages.dat"), dir_)));
    }

    testsupport::TempDir dir_;
};

// The fixtures were made from what export writes for languages.dat today.
TEST(SpreadsheetLanguageFixtures, AreMadeFromTheExportOfTheTable) {
    // If export ever writes differently, this fails first, showing that the saved language CSVs no
    // longer come from today's export and must be made again.
    const ProgramOutcome exported = RunTable({"export", "languages.dat"});
    EXPECT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.out, testsupport::ReadBytes(Fixture("languages.csv")));
}

// The CSV that LibreOffice 7.4, set to the language, saved from languages.csv:
//   soffice --headless --infilter=CSV:44,34,76,1,,ID
//           --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1' languages.csv
TEST_P(SpreadsheetLanguage, CsvSavedByLibreOfficeImportsToTheSameTable) {
    // For example, the danish case reads languages/danish.csv from the fixtures.
    ExpectTheTableFrom(Fixture("languages/" + std::string(GetParam().name) + ".csv"));
}

// The same trip, when LibreOffice is installed.
TEST_P(SpreadsheetLanguage, LibreOfficeRoundTripKeepsEveryField) {
    const std::string office = FindOffice();
    if (office.empty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed; the saved fixtures stand in";
    const std::string csv = dir_.File("languages.csv");
    ASSERT_EQ(RunTable({"export", "languages.dat", "-o", csv}).status, 0);
    // Same as the saved-fixture trip, but the language id is put into the import filter string, so
    // Calc reads the CSV as that language would. Export uses the same leading options.
    const ProgramOutcome converted = testsupport::RunProgram(
        office,
        {"-env:UserInstallation=file://" + dir_.File("profile"), "--headless",
         "--infilter=CSV:44,34,76,1,," + std::to_string(GetParam().id), "--convert-to",
         "csv:Text - txt - csv (StarCalc):44,34,76,1", "--outdir", dir_.File("calc"), csv},
        dir_.Path().string(), 180000);
    ASSERT_EQ(converted.status, 0) << converted.err;
    ExpectTheTableFrom(dir_.File("calc/languages.csv"));
}

INSTANTIATE_TEST_SUITE_P(Languages, SpreadsheetLanguage,
                         testing::Values(Language{"danish", 1030}, Language{"swedish", 1053},
                                         Language{"norwegian-bokmal", 1044},
                                         Language{"norwegian-nynorsk", 2068},
                                         Language{"finnish", 1035}, Language{"polish", 1045},
                                         Language{"hungarian", 1038}, Language{"czech", 1029},
                                         Language{"catalan", 1027}, Language{"romanian", 1048},
                                         Language{"english", 1033}, Language{"german", 1031},
                                         Language{"french", 1036}),
                         [](const testing::TestParamInfo<Language>& info) {
                             // googletest accepts only letters, digits and underscores in test
                             // names, so dashes are removed: "norwegian-bokmal" becomes
                             // "norwegianbokmal".
                             std::string name = info.param.name;
                             std::erase(name, '-');
                             return name;
                         });

// name becomes the test's suffix. options are added after the fixed import arguments, csv is the
// input file's content, and err is the exact expected stderr.
struct RefusalCase {
    const char* name;
    std::vector<std::string> options;
    std::string csv;
    std::string err;
};

class TableProgramRefusedImport : public testing::TestWithParam<RefusalCase> {};

TEST_P(TableProgramRefusedImport, LeavesTheTargetUntouched) {
    testsupport::TempDir dir;
    const std::string target = dir.File("weapon.dat");
    // A known content that is not a valid result, so any write to the target would show.
    const std::string before = "# the table as it was\r\n";
    testsupport::WriteBytes(target, before);
    testsupport::WriteBytes(dir.File("in.csv"), GetParam().csv);

    std::vector<std::string> arguments{"import", "in.csv", "-o", "weapon.dat"};
    // The options go after "-o weapon.dat", so erasing positions 2 and 3 later keeps them.
    arguments.insert(arguments.end(), GetParam().options.begin(), GetParam().options.end());
    const ProgramOutcome outcome = RunTable(arguments, dir.Path().string());
    // Refused content exits with 1, unlike file trouble, which exits with 2.
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, GetParam().err);
    EXPECT_EQ(testsupport::ReadBytes(target), before);

    // Nor is a missing target created, nor anything written to stdout.
    std::filesystem::remove(target);
    // Removes "-o" and "weapon.dat": {"import","in.csv","-o","weapon.dat","--strict"} becomes
    // {"import","in.csv","--strict"}, so the output goes to stdout.
    arguments.erase(arguments.begin() + 2, arguments.begin() + 4);
    const ProgramOutcome toStdout = RunTable(arguments, dir.Path().string());
    EXPECT_EQ(toStdout.status, 1);
    EXPECT_EQ(toStdout.out, "");
    EXPECT_FALSE(std::filesystem::exists(target));
    // Only in.csv may remain, so the program leaves no partial or temporary file in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

// Rows and columns count from 1, and the header is row 1. All errors in a file are reported before
// the one summary line.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableProgramRefusedImport,
    testing::Values(
        RefusalCase{"CellErrors",
                    {},
                    Header + ValidRow + "B,MELEE,,1,1,1,1,1,1,1,1,1,1,1,a b,n,1,1,1,1,1,1\r\n",
                    "in.csv:3:3: error: Range is empty; an empty field between two others cannot "
                    "be written, as the blanks around it merge\n"
                    "in.csv:3:15: error: Animation1 holds a blank; a field cannot hold blanks, "
                    "tabs, line breaks or NUL bytes\n"
                    "armorist-table: in.csv: 2 errors; nothing written\n"},
        RefusalCase{"WarningsUnderStrict",
                    {"--strict"},
                    Header + ValidRow + ValidRow,
                    "in.csv:3:1: error: identifier 'AK47' is already used on row 2\n"
                    "armorist-table: in.csv: 1 error; nothing written\n"},
        RefusalCase{"BadQuoting",
                    {},
                    Header + "\"AK\"47" + ValidRow.substr(4),
                    "in.csv:2:1: error: a quote inside a quoted cell is not doubled, or the cell "
                    "goes on after its closing quote\n"
                    "armorist-table: in.csv: 1 error; nothing written\n"}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// A file of NUL bytes is refused at the first one: nothing after it is read
// or held, so the memory taken stays near the file's own size (mapped).
TEST(TableProgramImport, RefusesAtTheFirstNulByte) {
    testsupport::TempDir dir;
    // 128 MiB, that is 134217728 NUL bytes after "AK47,".
    constexpr std::size_t Size = std::size_t{128} << 20;
    testsupport::WriteBytes(dir.File("in.csv"), Header + "AK47," + std::string(Size, '\0'));
    const ProgramOutcome outcome =
        testsupport::RunMeasured(ARMORIST_TABLE_PROGRAM, {"import", "in.csv"}, dir.Path().string());
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    // The first NUL starts the second cell of row 2, hence 2:2.
    EXPECT_EQ(outcome.err, "in.csv:2:2: error: the cell holds a NUL byte, which no field can "
                           "hold; the file is not read past it\n"
                           "armorist-table: in.csv: 1 error; nothing written\n");
    // The peak must stay below twice the NUL run: 2 * 134217728 / 1024 = 262144 KiB.
    EXPECT_LT(outcome.peakMemoryKib, static_cast<long>(2 * Size / 1024));
}

TEST(TableProgramExport, RefusesATableThatWouldNotLoadWithTheCheckersDiagnostics) {
    testsupport::TempDir dir;
    // The trailing blank before CRLF gives a fourth, empty field, so the line has 4 fields where
    // 22 are needed.
    testsupport::WriteBytes(dir.File("bad.dat"), "# x\r\nAK47 MELEE 1 \r\n");
    const ProgramOutcome outcome =
        RunTable({"export", "bad.dat", "-o", "out.csv"}, dir.Path().string());
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "bad.dat:2: error: record has 4 fields, expected 22\n"
                           "bad.dat:2: note: the line ends with a blank or tab, so the last field "
                           "is empty\n"
                           "armorist-table: bad.dat would not load in the editor; nothing "
                           "exported\n");
    // No CSV is created when export refuses.
    EXPECT_FALSE(std::filesystem::exists(dir.File("out.csv")));
}

// Each cell a spreadsheet cannot give back as it was is named, by the line of
// the table and the cell of the CSV.
TEST(TableProgramExport, WarnsOfCellsThatASpreadsheetCannotGiveBack) {
    testsupport::TempDir dir;
    testsupport::WriteBytes(dir.File("t.dat"),
                            "# x\r\nAK47 MELEE 1 1 1 1 1 1 1 1 1 1 1 1 a\x01 b\x1F 1 1 1 1 1 1\r\n"
                            "AK48 MELEE " +
                                std::string(1023, '7') +
                                " 1 1 1 1 1 1 1 1 1 1 1 =\"a\" #N/A 1 1 1 1 1 1\r\n");
    const ProgramOutcome outcome = RunTable({"export", "t.dat"}, dir.Path().string());
    // Warnings do not stop an export: the status is 0 and the CSV is written.
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err,
              "t.dat:2: warning: Animation1 in cell 2:15 holds the control character 0x01, which "
              "spreadsheets drop; the field would not come back whole\n"
              "t.dat:2: warning: Animation2 in cell 2:16 holds the control character 0x1F, which "
              "spreadsheets drop; the field would not come back whole\n"
              "t.dat:3: warning: Range in cell 3:3 has 1023 characters; spreadsheets turn formula "
              "text longer than 1022 characters into an error (Err:513), which import refuses\n"
              "t.dat:3: warning: Animation1 in cell 3:15 has the form of formula text (=\"...\"); "
              "a spreadsheet saves it back in that form, and import would take only the text "
              "inside the quotes\n"
              "t.dat:3: warning: Animation2 in cell 3:16 is '#N/A', which spreadsheets write for "
              "an error; import refuses it\n");
    // The control bytes are still written, inside the formula text.
    EXPECT_NE(outcome.out.find("\"=\"\"a\x01\"\"\",\"=\"\"b\x1F\"\"\""), std::string::npos);
    // Bare cells are for other programs, which keep them.
    EXPECT_EQ(RunTable({"export", "--plain", "t.dat"}, dir.Path().string()).err, "");
}

struct FileTroubleCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string err;
};

class TableProgramFiles : public testing::TestWithParam<FileTroubleCase> {};

TEST_P(TableProgramFiles, CannotReadOrWriteExitsWith2) {
    testsupport::TempDir dir;
    std::filesystem::copy_file(Fixture("spreadsheet.dat"), dir.File("weapon.dat"));
    // Valid input is in place, so each case fails only for the file reason it names.
    testsupport::WriteBytes(dir.File("weapons.csv"), Header + ValidRow);
    // A table whose every field a spreadsheet keeps: no warning.
    testsupport::WriteBytes(dir.File("plain.dat"),
                            "AK47 INSTANT_HIT 75.0 1 1000 30 19 -1.0 -1.0 -1.0 -1.0 0.63 -0.04 "
                            "0.10 WEAPON_AK_body null 12 14 12 0 171 64\r\n");
    // The link points to itself, so opening it fails with the symbolic-link loop error.
    std::filesystem::create_symlink("loop.csv", dir.File("loop.csv"));
    const ProgramOutcome outcome = RunTable(GetParam().arguments, dir.Path().string());
    // File trouble exits with 2, kept apart from the 1 used for refused content.
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, GetParam().err);
}

// Open failures use the program's own wording, such as "no such file". Write failures end with the
// system's message, such as "Not a directory".
INSTANTIATE_TEST_SUITE_P(
    Cases, TableProgramFiles,
    testing::Values(FileTroubleCase{"MissingTable",
                                    {"export", "missing.dat"},
                                    "armorist-table: cannot open 'missing.dat': no such file\n"},
                    FileTroubleCase{"MissingCsv",
                                    {"import", "missing.csv"},
                                    "armorist-table: cannot open 'missing.csv': no such file\n"},
                    FileTroubleCase{"FolderAsInput",
                                    {"import", "."},
                                    "armorist-table: cannot open '.': is a folder, not a file\n"},
                    FileTroubleCase{
                        "DeviceAsInput",
                        {"export", "/dev/null"},
                        "armorist-table: cannot open '/dev/null': not a regular file\n"},
                    FileTroubleCase{"LoopOfSymbolicLinks",
                                    {"import", "loop.csv"},
                                    "armorist-table: cannot open 'loop.csv': too many levels of "
                                    "symbolic links\n"},
                    // A path through a regular file fails for every user, root
                    // included; the system says why.
                    FileTroubleCase{"CsvOutputThroughAFile",
                                    {"export", "weapon.dat", "-o", "weapon.dat/out.csv"},
                                    "armorist-table: cannot write 'weapon.dat/out.csv': Not a "
                                    "directory\n"},
                    FileTroubleCase{"SpreadsheetOutputThroughAFile",
                                    {"export", "plain.dat", "-o", "plain.dat/out.ods"},
                                    "armorist-table: cannot write 'plain.dat/out.ods': Not a "
                                    "directory\n"},
                    FileTroubleCase{"TableOutputThroughAFile",
                                    {"import", "weapons.csv", "-o", "weapons.csv/weapon.dat"},
                                    "armorist-table: cannot write 'weapons.csv/weapon.dat': Not a "
                                    "directory\n"},
                    FileTroubleCase{"TableOutputIsAFolder",
                                    {"import", "weapons.csv", "-o", "."},
                                    "armorist-table: cannot write '.': Is a directory\n"}),
    [](const testing::TestParamInfo<FileTroubleCase>& info) { return info.param.name; });

// Expected verbatim after every usage error. Help output must begin with the lines before "Try".
const std::string Usage = "Usage: armorist-table export [--plain] [--bom] [-o OUT.csv] TABLE\n"
                          "       armorist-table export [--format=ods] -o OUT.ods TABLE\n"
                          "       armorist-table import [--strict] [--format=F] [-o TABLE] "
                          "IN.ods|IN.csv\n"
                          "       armorist-table diff OLD NEW\n"
                          "       armorist-table merge [-o OUT] [--name=NAME] [-L OURS [-L BASE "
                          "[-L THEIRS]]] BASE OURS THEIRS\n"
                          "       armorist-table resolve --ours|--theirs [-o OUT] TABLE\n"
                          "Try 'armorist-table --help' for more information.\n";

TEST(TableProgramCommandLine, WrongUseExitsWith2AndShowsTheUsage) {
    // Each entry pairs an argument list with the exact problem text. The program must print that
    // text, then the full usage, exit with 2 and write nothing to stdout.
    const std::vector<std::pair<std::vector<std::string>, std::string>> table{
        {{}, "no command given; use export, import, diff, merge or resolve"},
        {{"convert", "x.dat"},
         "unknown command 'convert'; use export, import, diff, merge or resolve"},
        {{"export"}, "no file given"},
        {{"import", "a.csv", "b.csv"}, "one file at a time; 'b.csv' is one too many"},
        {{"export", "--frobnicate", "x.dat"}, "unknown option '--frobnicate'"},
        {{"export", "-x", "x.dat"}, "unknown option '-x'"},
        // An unknown short option with more after it, after the command.
        {{"import", "-x.csv"}, "unknown option '-x'"},
        {{"import", "a.csv", "-sx"}, "unknown option '-s'"},
        {{"export", "x.dat", "-o"}, "option '-o' needs an argument"},
        {{"import", "--plain", "x.csv"}, "option '--plain' does not apply to import"},
        {{"import", "--bom", "x.csv"}, "option '--bom' does not apply to import"},
        {{"export", "--strict", "x.dat"}, "option '--strict' does not apply to export"},
        {{"diff", "a.dat"}, "diff compares two tables: OLD NEW"},
        {{"diff", "a.dat", "b.dat", "c.dat"}, "diff compares two tables: OLD NEW"},
        // Seven operands are git's call only when hashes and modes are git's.
        {{"diff", "a", "b", "c", "d", "e", "f", "g"}, "diff compares two tables: OLD NEW"},
        {{"merge", "a.dat", "b.dat"}, "merge takes three tables: BASE OURS THEIRS"},
        {{"merge", "a", "b", "c", "d"}, "merge takes three tables: BASE OURS THEIRS"},
        {{"diff", "-o", "x.dat", "a.dat", "b.dat"}, "option '-o' does not apply to diff"},
        {{"export", "-L", "x", "t.dat"}, "option '-L' does not apply to export"},
        {{"diff", "--label=x", "a.dat", "b.dat"}, "option '-L' does not apply to diff"},
        {{"import", "--name=x", "a.csv"}, "option '--name' does not apply to import"},
        {{"merge", "-L", "a", "-L", "b", "-L", "c", "-L", "d", "x", "y", "z"},
         "at most three labels: ours, base and theirs"},
        // A label stands on its marker's line.
        {{"merge", "-L", "a\nb", "x", "y", "z"}, "a label cannot hold a line break"},
        {{"merge", "-L", "a", "--label=b\r", "x", "y", "z"}, "a label cannot hold a line break"},
        {{"resolve", "t.dat"}, "resolve takes one side: --ours or --theirs"},
        {{"resolve", "--ours", "--theirs", "t.dat"}, "resolve takes one side: --ours or --theirs"},
        {{"resolve", "--ours"}, "resolve takes one table"},
        {{"resolve", "--theirs", "a.dat", "b.dat"}, "resolve takes one table"},
        {{"merge", "--ours", "x", "y", "z"}, "option '--ours' does not apply to merge"},
        {{"import", "--theirs", "a.csv"}, "option '--theirs' does not apply to import"},
        {{"resolve", "--ours", "-L", "x", "t.dat"}, "option '-L' does not apply to resolve"},
    };
    // Runs in FixturesDir; every message is prefixed with the program name and followed by the
    // usage text.
    for (const auto& [arguments, problem] : table) {
        const ProgramOutcome outcome = RunTable(arguments);
        EXPECT_EQ(outcome.status, 2) << problem;
        EXPECT_EQ(outcome.out, "") << problem;
        EXPECT_EQ(outcome.err, "armorist-table: " + problem + "\n" + Usage);
    }
}

TEST(TableProgramCommandLine, HelpAndVersionGoToStandardOutput) {
    // Help is given even after a command and before a missing file: the status is 0, nothing goes
    // to stderr, and missing.dat is not reported.
    for (const char* option : {"--help", "-h"}) {
        const ProgramOutcome outcome = RunTable({"export", option, "missing.dat"});
        EXPECT_EQ(outcome.status, 0) << option;
        EXPECT_TRUE(outcome.out.starts_with(Usage.substr(0, Usage.find("Try")))) << outcome.out;
        // Each option, command and the exit-status section must appear somewhere in the help text.
        for (const char* part :
             {"--output", "--format", "--plain", "--bom", "--strict", "--label", "--name", "diff",
              "merge", "resolve", "--ours", "--theirs", "Exit status"})
            EXPECT_NE(outcome.out.find(part), std::string::npos) << part;
        EXPECT_EQ(outcome.err, "");
    }
    const ProgramOutcome version = RunTable({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "armorist-table 0.9\n");
}

TEST(TableProgramCommandLine, DoubleDashEndsOptions) {
    // After "--", "--strict" is a file name, so the failure is an open error with status 2, not an
    // option message.
    const ProgramOutcome outcome = RunTable({"import", "--", "--strict"});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err, "armorist-table: cannot open '--strict': no such file\n");
}

} // namespace
