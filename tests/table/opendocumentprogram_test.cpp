// armorist-table run as a process on OpenDocument spreadsheets: the form
// chosen by the file name or --format, and a refused import that writes
// nothing.

#include "fileservices.h"
#include "opendocumentimport.h"
#include "programrun.h"
#include "tempdir.h"

#include <filesystem>
#include <gtest/gtest.h>

using testsupport::ProgramOutcome;

namespace {

const std::string FixturesDir = ARMORIST_TABLE_FIXTURES_DIR;

class OpenDocumentProgram : public testing::Test {
protected:
    // The third argument is the directory the program runs in, so relative names such as
    // "weapons.ods" or "target.dat" resolve inside dir_, and RefusedFileWritesNothing relies on
    // this.
    ProgramOutcome Run(const std::vector<std::string>& arguments) {
        return testsupport::RunProgram(ARMORIST_TABLE_PROGRAM, arguments, dir_.Path().string());
    }

    std::string Table() const { return FixturesDir + "/libreoffice/weapons.dat"; }

    // Each test gets a fresh directory, so outputs from one test cannot satisfy another's checks.
    testsupport::TempDir dir_;
};

// "PK\3\4" is the local file header signature every zip archive starts with, and an OpenDocument
// file is a zip archive. Shorter or empty strings give false.
bool IsZip(const std::string& bytes) {
    return bytes.starts_with("PK\3\4");
}

// The suffix decides the form without regard to case ("B.ODS"), and only the last suffix counts
// ("d.ods.csv" is CSV). An explicit --format overrides the name in both directions ("e.txt"
// becomes ODS, "f.ods" becomes CSV).
TEST_F(OpenDocumentProgram, FormByNameOrOption) {
    struct Case {
        std::vector<std::string> arguments;
        std::string output;
        bool openDocument;
    };
    const std::vector<Case> cases = {
        {{"-o", "a.ods"}, "a.ods", true},
        {{"-o", "B.ODS"}, "B.ODS", true},
        {{"-o", "c.csv"}, "c.csv", false},
        {{"-o", "d.ods.csv"}, "d.ods.csv", false},
        {{"--format=ods", "-o", "e.txt"}, "e.txt", true},
        {{"--format=csv", "-o", "f.ods"}, "f.ods", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        // The options come after the command and the table path comes last, the order every case
        // shares.
        std::vector<std::string> arguments = {"export"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        arguments.push_back(Table());
        const ProgramOutcome exported = Run(arguments);
        ASSERT_EQ(exported.status, 0) << exported.err;
        const std::string bytes = weapondata::ReadWholeFile(dir_.File(c.output));
        EXPECT_EQ(IsZip(bytes), c.openDocument);
        // The warnings of the form written.
        EXPECT_EQ(exported.err.find("sorts as text") != std::string::npos, c.openDocument);

        // Importing the output back checks that each form written can be read again. "back.dat" is
        // overwritten on each pass.
        std::vector<std::string> back = {"import", "-o", dir_.File("back.dat")};
        // The --format option is passed on because the file name alone would misname the form:
        // "e.txt" holds ODS and "f.ods" holds CSV.
        if (c.arguments[0].starts_with("--format"))
            back.push_back(c.arguments[0]);
        back.push_back(c.output);
        const ProgramOutcome imported = Run(back);
        EXPECT_EQ(imported.status, 0) << imported.err;
    }
    // Standard output gets CSV unless told.
    EXPECT_FALSE(IsZip(Run({"export", Table()}).out));
    EXPECT_TRUE(IsZip(Run({"export", "--format=ods", Table()}).out));
}

// Each command line is refused with status 2 and a message prefixed by the program name: --plain
// with an .ods output, --bom with ODS, and an unknown format. No "a.ods" may appear, although only
// the first case names it.
TEST_F(OpenDocumentProgram, OptionsOfTheOtherForm) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"export", "--plain", "-o", "a.ods", Table()},
          std::vector<std::string>{"export", "--bom", "--format=ods", Table()},
          std::vector<std::string>{"export", "--format=xlsx", Table()}}) {
        const ProgramOutcome outcome = Run(arguments);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_NE(outcome.err.find("armorist-table: "), std::string::npos) << outcome.err;
        EXPECT_FALSE(std::filesystem::exists(dir_.File("a.ods")));
    }
}

// The fake file begins with the zip signature, so only opening it as an archive fails. Status 1,
// the exact stderr text and the untouched "kept" target show that a refused import leaves the
// output as it was.
TEST_F(OpenDocumentProgram, RefusedFileWritesNothing) {
    weapondata::WriteWholeFile(dir_.File("target.dat"), "kept");
    weapondata::WriteWholeFile(dir_.File("weapons.ods"), "PK\3\4 not really");
    const ProgramOutcome outcome = Run({"import", "weapons.ods", "-o", "target.dat"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err,
              "weapons.ods: error: the file is no OpenDocument spreadsheet: it is not a zip "
              "archive (Not a zip archive)\n"
              "armorist-table: weapons.ods: 1 error; nothing written\n");
    EXPECT_EQ(weapondata::ReadWholeFile(dir_.File("target.dat")), "kept");
}

TEST_F(OpenDocumentProgram, CellErrorsNamedByRowAndColumn) {
    // --strict turns the warnings of unknown fire types into errors.
    ASSERT_EQ(Run({"export", "-o", "weapons.ods", Table()}).status, 0);
    const ProgramOutcome imported = Run({"import", "--strict", "weapons.ods", "-o", "t.dat"});
    EXPECT_EQ(imported.status, 1);
    // The position is row:column, with the header as row 1, so the fixture's first weapon is row 2
    // and its fire type is column 2.
    EXPECT_NE(imported.err.find("weapons.ods:2:2: error: fire type 'FALSK' is not one of"),
              std::string::npos)
        << imported.err;
    // Any error means no output file is created at all.
    EXPECT_FALSE(std::filesystem::exists(dir_.File("t.dat")));
}

} // namespace
