// Runs the built armorist-check as modders and build scripts do, on small
// fixture files, and checks what it prints and how it exits.

#include "programrun.h"
#include "tempdir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Outcome = testsupport::ProgramOutcome;

// Runs the program in the folder with the arguments as the exact bytes given.
Outcome RunCheckIn(const std::string& folder, const std::vector<std::string>& arguments) {
    // The folder is the run's directory, so relative names such as valid.dat are found there and
    // printed back unchanged.
    return testsupport::RunProgram(ARMORIST_CHECK_PROGRAM, arguments, folder);
}

// Runs the program in the fixture folder, so that paths print as given.
Outcome RunCheck(const std::vector<std::string>& arguments) {
    // The expected texts depend on the fixture folder holding valid.dat, invalid.dat and
    // warnings.dat, and no missing.dat.
    return RunCheckIn(ARMORIST_CHECK_FIXTURES_DIR, arguments);
}

const std::string InvalidReport =
    "invalid.dat:2: error: record has 23 fields, expected 22\n"
    "invalid.dat:2: note: the line ends with a blank or tab, so the last field is empty\n"
    "invalid.dat:3: error: record has 23 fields, expected 22\n"
    "invalid.dat:3: note: the line starts with a blank or tab, so the identifier (field 1) is "
    "empty\n"
    "invalid.dat:4: error: record has 3 fields, expected 22\n"
    "invalid.dat:5: warning: fire type 'melee' is not one of MELEE, INSTANT_HIT, PROJECTILE, "
    "AREA_EFFECT; the editor shows it as Melee and keeps it unless another fire type is chosen\n"
    "invalid.dat:6: error: record has 1 field, expected 22\n"
    "invalid.dat:6: note: 'endweapondata' is read as a record; the terminator must be written "
    "'ENDWEAPONDATA' in capital letters\n"
    "invalid.dat: 4 errors, 1 warning, 1 weapon\n";
// The same findings without the warning and the summary line: what --list sends to stderr for
// invalid.dat.
const std::string InvalidErrors =
    "invalid.dat:2: error: record has 23 fields, expected 22\n"
    "invalid.dat:2: note: the line ends with a blank or tab, so the last field is empty\n"
    "invalid.dat:3: error: record has 23 fields, expected 22\n"
    "invalid.dat:3: note: the line starts with a blank or tab, so the identifier (field 1) is "
    "empty\n"
    "invalid.dat:4: error: record has 3 fields, expected 22\n"
    "invalid.dat:6: error: record has 1 field, expected 22\n"
    "invalid.dat:6: note: 'endweapondata' is read as a record; the terminator must be written "
    "'ENDWEAPONDATA' in capital letters\n";
const std::string WarningsFindings =
    "warnings.dat:2: warning: identifier 'Pistol' differs only in case from 'PISTOL' on line 1\n"
    "warnings.dat:3: warning: fire type 'Melee' is not one of MELEE, INSTANT_HIT, PROJECTILE, "
    "AREA_EFFECT; the editor shows it as Melee and keeps it unless another fire type is chosen\n"
    "warnings.dat:4: warning: Range '1.2.3' is not a decimal number\n"
    "warnings.dat:4: warning: Speed '-' is not a decimal number\n"
    "warnings.dat:4: warning: Radius '5,5' is not a decimal number\n";
const std::string WarningsReport = WarningsFindings + "warnings.dat: 5 warnings, 4 weapons\n";
const std::string ValidReport = "valid.dat: OK, 2 weapons\n";
// Printed after the message for a bad command line; --help prints a longer text that starts with
// the same usage line.
const std::string Usage = "Usage: armorist-check [--strict] [--list] [--] FILE...\n"
                          "Try 'armorist-check --help' for more information.\n";

// One run: its arguments, the expected exit status and the exact stdout and stderr; name becomes
// the test's name.
struct RunCase {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    std::string out;
    std::string err;
};

class CheckProgram : public testing::TestWithParam<RunCase> {};

// stdout and stderr are compared whole, so every byte and the order of reports across several
// files matter.
TEST_P(CheckProgram, PrintsAndExitsAsExpected) {
    const Outcome outcome = RunCheck(GetParam().arguments);
    EXPECT_EQ(outcome.status, GetParam().status);
    EXPECT_EQ(outcome.out, GetParam().out);
    EXPECT_EQ(outcome.err, GetParam().err);
}

// The cases fix the exit statuses: 0 when every file passes, 1 when a file has errors or, under
// --strict, warnings, and 2 for a missing file or a bad command line. 2 outranks 1, and files
// after a failing or missing one are still checked and reported. The case names become test names,
// so googletest needs them unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Runs, CheckProgram,
    testing::Values(
        RunCase{"ValidFile", {"valid.dat"}, 0, ValidReport, ""},
        RunCase{"InvalidFile", {"invalid.dat"}, 1, InvalidReport, ""},
        RunCase{"WarningsAlonePass", {"warnings.dat"}, 0, WarningsReport, ""},
        RunCase{"StrictFailsOnWarnings", {"--strict", "warnings.dat"}, 1, WarningsReport, ""},
        RunCase{"StrictPassesCleanFile", {"valid.dat", "--strict"}, 0, ValidReport, ""},
        RunCase{"MissingFile",
                {"missing.dat"},
                2,
                "",
                "armorist-check: cannot open 'missing.dat': no such file\n"},
        RunCase{"FailureOutranksSuccess",
                {"invalid.dat", "valid.dat"},
                1,
                InvalidReport + ValidReport,
                ""},
        RunCase{"MissingOutranksFailure",
                {"valid.dat", "missing.dat", "invalid.dat"},
                2,
                ValidReport + InvalidReport,
                "armorist-check: cannot open 'missing.dat': no such file\n"},
        RunCase{"ListValid",
                {"--list", "valid.dat"},
                0,
                "PISTOL\n\xC9P\xC9"
                "E\n",
                ""},
        RunCase{
            "ListKeepsWarningsOut", {"--list", "warnings.dat"}, 0, "PISTOL\nPistol\nKNIFE\nRIFLE\n", ""},
        RunCase{"ListStrictReportsWarnings",
                {"--list", "--strict", "warnings.dat"},
                1,
                "PISTOL\nPistol\nKNIFE\nRIFLE\n",
                WarningsFindings},
        RunCase{"ListInvalidGivesErrors", {"--list", "invalid.dat"}, 1, "", InvalidErrors},
        RunCase{"ListSeveral",
                {"--list", "valid.dat", "invalid.dat", "warnings.dat"},
                1,
                "PISTOL\n\xC9P\xC9"
                "E\nPISTOL\nPistol\nKNIFE\nRIFLE\n",
                InvalidErrors},
        RunCase{"Version", {"--version"}, 0, "armorist-check 0.9\n", ""},
        RunCase{"UnknownOption",
                {"valid.dat", "--frobnicate"},
                2,
                "",
                "armorist-check: unknown option '--frobnicate'\n" + Usage},
        RunCase{"NoFile", {"--strict"}, 2, "", "armorist-check: no file given\n" + Usage},
        RunCase{"DoubleDashEndsOptions",
                {"--", "--strict"},
                2,
                "",
                "armorist-check: cannot open '--strict': no such file\n"}),
    [](const testing::TestParamInfo<RunCase>& info) { return info.param.name; });

TEST(CheckProgramHelp, GoesToStdoutWithOptionsAndExitStatuses) {
    // The extra missing.dat shows that help ends the run with status 0 before any file is opened,
    // so no cannot-open message reaches stderr.
    for (const char* option : {"--help", "-h"}) {
        const Outcome outcome = RunCheck({option, "missing.dat"});
        EXPECT_EQ(outcome.status, 0) << option;
        EXPECT_TRUE(outcome.out.starts_with("Usage: armorist-check [--strict] [--list] [--] FILE"))
            << outcome.out;
        // "\n  2  " checks that the exit status table lists status 2 at the start of an indented
        // line.
        for (const char* part : {"--strict", "--list", "--version", "Exit status", "\n  2  "})
            EXPECT_NE(outcome.out.find(part), std::string::npos) << part;
        EXPECT_EQ(outcome.err, "") << option;
    }
}

// A folder is refused with status 2 and a reason of its own, while the valid file named before it
// is still reported on stdout.
TEST(CheckProgramFiles, FolderCountsAsMissing) {
    testsupport::TempDir dir;
    const std::string folder = dir.File("weapon.dat");
    std::filesystem::create_directory(folder);
    // The folder's path is absolute, from the temporary folder, and the message must repeat it
    // exactly.
    const Outcome outcome = RunCheck({"valid.dat", folder});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, ValidReport);
    EXPECT_EQ(outcome.err,
              "armorist-check: cannot open '" + folder + "': is a folder, not a file\n");
}

// valid.dat is a file, so a path through it cannot exist and must be reported as no such file.
TEST(CheckProgramFiles, PathThroughAFileIsMissing) {
    const Outcome outcome = RunCheck({"valid.dat/weapon.dat"});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err, "armorist-check: cannot open 'valid.dat/weapon.dat': no such file\n");
}

// Names that a conversion through text could change: the program must open
// exactly the bytes it was given.
TEST(CheckProgramFiles, OpensAwkwardNamesExactly) {
    struct NameCase {
        std::string folder; // made inside the test's folder when not empty
        std::string name;
        std::vector<std::string> options;
    };
    // Each name is one that a conversion through text could change: a high byte, a name under a
    // folder named ':', a blank, a newline, a leading dash that needs -- before it, and two raw
    // high bytes, run with --strict.
    const std::vector<NameCase> table{
        {"", "weap\xE9.dat", {}}, {":", ":/weapon.dat", {}},   {"", "weapon 1.dat", {}},
        {"", "weap\non.dat", {}}, {"", "-weapon.dat", {"--"}}, {"", "\xFF\xFE.dat", {"--strict"}},
    };
    // One record of 22 fields ending in CRLF, so every run must print OK, 1 weapon.
    const std::string record = "PISTOL INSTANT_HIT 50.0 1 800 12 10 -1.0 -1.0 -1.0 -1.0 0.5 -0.02 "
                               "0.10 WEAPON_PISTOL_body null 3 5 3 0 120 64\r\n";
    for (const NameCase& c : table) {
        testsupport::TempDir dir;
        // Only the ':' case needs a folder, so that ':/weapon.dat' has a directory to be written
        // into.
        if (!c.folder.empty())
            std::filesystem::create_directory(dir.File(c.folder));
        testsupport::WriteBytes(dir.File(c.name), record);
        // Options go before the name, so '--' makes '-weapon.dat' a file and not an option.
        std::vector<std::string> arguments = c.options;
        arguments.push_back(c.name);
        // A fresh temporary folder per case keeps earlier names from mattering, and the relative
        // name prints back byte for byte, newline included.
        const Outcome outcome = RunCheckIn(dir.Path().string(), arguments);
        EXPECT_EQ(outcome.status, 0) << c.name;
        EXPECT_EQ(outcome.out, c.name + ": OK, 1 weapon\n");
        EXPECT_EQ(outcome.err, "");
    }
}

TEST(CheckProgramFiles, ANulThatHidesLinesIsAnError) {
    testsupport::TempDir dir;
    // Both contents are built with an explicit length, because a literal with a NUL would
    // otherwise end there; here text follows the NUL on later lines, which would be lost.
    testsupport::WriteBytes(dir.File("weapon.dat"), std::string("# a\r\n\0\r\nhidden\r\n", 14));
    // Here only NUL bytes follow the last line, so nothing is lost and the file passes with 0
    // weapons.
    testsupport::WriteBytes(dir.File("padded.dat"), std::string("# a\r\n\0\0", 7));
    const Outcome outcome = RunCheckIn(dir.Path().string(), {"weapon.dat", "padded.dat"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "weapon.dat:2: error: a NUL byte; the lines after it would be lost\n"
                           "weapon.dat: 1 error, 0 weapons\n"
                           "padded.dat: OK, 0 weapons\n");
}

TEST(CheckProgramFiles, DeviceIsUnreadable) {
    // /dev/null exists on POSIX systems; elsewhere the test is skipped rather than failed.
    if (!std::filesystem::exists("/dev/null"))
        GTEST_SKIP() << "no /dev/null here";
    // A device is refused as not a regular file, with the same status 2 as a missing file, and no
    // report is printed.
    const Outcome outcome = RunCheck({"/dev/null"});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err,
              "armorist-check: cannot open '/dev/null': not a regular file, or not readable\n");
}

} // namespace
