// Runs the built armorist-table's diff and merge as modders and scripts do:
// what they print, how they exit, what they write and what they refuse.

#include "fileservices.h"
#include "programrun.h"
#include "tempdir.h"
#include "weaponlines.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

namespace {

using testsupport::FileOf;
using testsupport::ProgramOutcome;
using testsupport::Untidy;
using testsupport::Weapon;
using weapondata::Damage;
using weapondata::Reload;

// Each run starts the program named by ARMORIST_TABLE_PROGRAM in the given folder, so relative
// operands such as "old.dat" resolve inside the test's temporary directory.
ProgramOutcome RunTable(const std::vector<std::string>& arguments, const std::string& folder) {
    return testsupport::RunProgram(ARMORIST_TABLE_PROGRAM, arguments, folder);
}

// A merged table as written, the date of its second line left out.
std::string WithoutDate(const std::string& saved) {
    // Drops the second line and the break before it, and keeps the rest: "A\r\nB\r\nC" has first 1
    // and second 4, giving "A" + "\r\nC". Text with fewer than two CRLF breaks comes back
    // unchanged.
    const std::size_t first = saved.find("\r\n");
    const std::size_t second = saved.find("\r\n", first + 2);
    return first == std::string::npos || second == std::string::npos
               ? saved
               : saved.substr(0, first) + saved.substr(second);
}

// Expected bytes of a table as the program writes it, once WithoutDate has removed the dated line:
// the two header comments, the records, then ENDWEAPONDATA, all with CRLF breaks. Input comments
// such as "# mine" or "# base" never appear in these expectations.
std::string Saved(const std::vector<std::string>& records) {
    return "# Generated with Armorist v0.9\r\n# ----------\r\n" + FileOf(records) +
           "\r\nENDWEAPONDATA\r\n";
}

// Gives each test its own temporary directory; Write, Read and Run all resolve names against it,
// so the files written before a run are the ones the program sees.
class ComparePrograms : public testing::Test {
protected:
    void Write(const std::string& name, const std::string& bytes) {
        testsupport::WriteBytes(dir.File(name), bytes);
    }
    ProgramOutcome Run(const std::vector<std::string>& arguments) {
        return RunTable(arguments, dir.Path().string());
    }
    std::string Read(const std::string& name) { return testsupport::ReadBytes(dir.File(name)); }

    testsupport::TempDir dir;
};

TEST_F(ComparePrograms, DiffPrintsEachDifferenceAndExits1) {
    Write("old.dat", FileOf({"# mine", Untidy(Weapon("PISTOL", {{Damage, "25"}})), Weapon("AXE")}));
    Write("new.dat", FileOf({Weapon("SHOTGUN"), "", Weapon("pistol", {{Damage, "40"}})}));
    const ProgramOutcome outcome = Run({"diff", "old.dat", "new.dat"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "new.dat:1: added SHOTGUN\n"
                           "new.dat:3: pistol: Identifier: PISTOL -> pistol\n"
                           "new.dat:3: pistol: Damage: 25 -> 40\n"
                           "old.dat:3: removed AXE\n");
    EXPECT_EQ(outcome.err, "");
}

// Comments, blank lines, LF or CRLF breaks, untidy spacing, record order and a saved table's
// header and ENDWEAPONDATA lines are no difference: the exit status is 0 and nothing is printed.
TEST_F(ComparePrograms, DiffOfTheSameWeaponsInAnotherLayoutExits0) {
    Write("old.dat", "# mine\n" + Untidy(Weapon("PISTOL")) + "\n\n" + Weapon("AXE"));
    Write("new.dat", Saved({Weapon("AXE"), Weapon("PISTOL")}));
    const ProgramOutcome outcome = Run({"diff", "old.dat", "new.dat"});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "");
}

// git calls its external diff command with seven operands, and /dev/null
// for a side where the file does not exist; git stops at an exit status of 1.
TEST_F(ComparePrograms, DiffTakesGitsCallAndNamesTheFilesAsGitDoes) {
    // The seven operands are path, old file, old hash, old mode, new file, new hash and new mode.
    // Printed names come from the first operand, prefixed a/ or b/ by the side a line belongs to,
    // never from the temporary file's name, and differences still exit 0 so git goes on.
    Write("old.tmp", FileOf({Weapon("PISTOL")}));
    Write("weapon.dat", FileOf({Weapon("PISTOL", {{Damage, "40"}})}));
    const std::string hash(40, 'a');
    const ProgramOutcome changed = Run({"diff", "weapon.dat", "old.tmp", hash, "100644",
                                        "weapon.dat", std::string(40, '0'), "100644"});
    EXPECT_EQ(changed.status, 0) << changed.err;
    EXPECT_EQ(changed.out, "b/weapon.dat:1: PISTOL: Damage: 19 -> 40\n");

    // With "/dev/null" as the old file, every weapon of the new side is reported as added; "."
    // fills the hash and mode operands of that side.
    const ProgramOutcome created =
        Run({"diff", "weapon.dat", "/dev/null", ".", ".", "weapon.dat", hash, "100644"});
    EXPECT_EQ(created.status, 0) << created.err;
    EXPECT_EQ(created.out, "b/weapon.dat:1: added PISTOL\n");

    // For a rename git passes two more operands, the new path and a similarity header. The name
    // still comes from the first operand, and with /dev/null as the new file the pistol is removed
    // and named on the a/ side.
    const ProgramOutcome renamed =
        Run({"diff", "weapon.dat", "old.tmp", hash, "100644", "/dev/null", ".", ".",
             "tables/weapon.dat", "similarity index 90%"});
    EXPECT_EQ(renamed.status, 0) << renamed.err;
    EXPECT_EQ(renamed.out, "a/weapon.dat:1: removed PISTOL\n");
}

TEST_F(ComparePrograms, MergeWritesTheMergedTableOverOursAndExits0) {
    // The merge is three-way per weapon and per field. Ours raises PISTOL's Damage and theirs its
    // Reload, so both land in one record. AXE is unchanged in ours and dropped in theirs, so it is
    // dropped. SHOTGUN from ours and BOW from theirs are both added after PISTOL, in that order.
    Write("base.dat", FileOf({"# base", Weapon("PISTOL"), Weapon("AXE")}));
    Write("ours.dat",
          FileOf({Untidy(Weapon("PISTOL", {{Damage, "40"}})), Weapon("AXE"), Weapon("SHOTGUN")}));
    Write("theirs.dat", FileOf({Weapon("PISTOL", {{Reload, "900"}}), Weapon("BOW")}));
    // Mode 0640 is set before the run so the check afterwards can tell the replaced file carried
    // its permission bits over.
    chmod(dir.File("ours.dat").c_str(), 0640);
    const ProgramOutcome outcome =
        Run({"merge", "-o", "ours.dat", "base.dat", "ours.dat", "theirs.dat"});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "");
    // The untidy spacing of ours.dat does not survive: the result is the saved form with CRLF
    // breaks.
    EXPECT_EQ(WithoutDate(Read("ours.dat")),
              Saved({Weapon("PISTOL", {{Damage, "40"}, {Reload, "900"}}), Weapon("SHOTGUN"),
                     Weapon("BOW")}));
    // As the editor's save: the replaced file keeps its permission bits.
    struct stat status {};
    ASSERT_EQ(stat(dir.File("ours.dat").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    // The line WithoutDate drops is this dated second line, which begins "# Created ".
    EXPECT_TRUE(Read("ours.dat").find("\r\n# Created ") != std::string::npos);
}

TEST_F(ComparePrograms, MergeWithConflictsWritesTheBlocksAndExits1) {
    // Both sides change the same field away from the base, so the merge cannot choose. PISTOL
    // becomes a block of ours, then the base under "||||||| base", then theirs.
    Write("base.dat", FileOf({Weapon("PISTOL")}));
    Write("ours.dat", FileOf({Weapon("PISTOL", {{Damage, "40"}})}));
    Write("theirs.dat", FileOf({Weapon("PISTOL", {{Damage, "50"}})}));
    const std::string block =
        FileOf({"<<<<<<< ours", Weapon("PISTOL", {{Damage, "40"}}), "||||||| base",
                Weapon("PISTOL"), "=======", Weapon("PISTOL", {{Damage, "50"}}), ">>>>>>> theirs"});
    const ProgramOutcome toStdout = Run({"merge", "base.dat", "ours.dat", "theirs.dat"});
    EXPECT_EQ(toStdout.status, 1);
    EXPECT_EQ(WithoutDate(toStdout.out), "# Generated with Armorist v0.9\r\n# ----------\r\n" +
                                             block + "\r\nENDWEAPONDATA\r\n");
    EXPECT_EQ(toStdout.err, "-:4: conflict: PISTOL Damage: ours 40, theirs 50, base 19\n");

    // --name sets the file name used in messages. The three -L or --label values label ours, base
    // and theirs in that order, here HEAD, base and topic, and they appear both in the markers and
    // in the report.
    const ProgramOutcome labelled =
        Run({"merge", "--output=merged.dat", "--name", "weapon.dat", "-L", "HEAD", "-L", "base",
             "--label=topic", "base.dat", "ours.dat", "theirs.dat"});
    EXPECT_EQ(labelled.status, 1);
    EXPECT_EQ(labelled.out, "");
    EXPECT_EQ(labelled.err, "weapon.dat:4: conflict: PISTOL Damage: HEAD 40, topic 50, base 19\n");
    const std::string merged = Read("merged.dat");
    EXPECT_NE(merged.find("\r\n<<<<<<< HEAD\r\n"), std::string::npos) << merged;
    EXPECT_NE(merged.find("\r\n>>>>>>> topic\r\n"), std::string::npos) << merged;
}

// A merge of PISTOL's Damage in conflict and KNIFE removed in theirs but
// changed in ours, written as merged.dat; Reload merged without conflict.
class ResolvePrograms : public ComparePrograms {
protected:
    // Every ResolvePrograms test starts from this merged.dat. The ASSERT on exit status 1 stops
    // the test if the merge produced no conflict blocks.
    void SetUp() override {
        Write("base.dat", FileOf({Weapon("PISTOL"), Weapon("KNIFE")}));
        Write("ours.dat",
              FileOf({Weapon("PISTOL", {{Damage, "40"}}), Weapon("KNIFE", {{Damage, "5"}})}));
        Write("theirs.dat", FileOf({Weapon("PISTOL", {{Damage, "50"}, {Reload, "900"}})}));
        ASSERT_EQ(Run({"merge", "-o", "merged.dat", "base.dat", "ours.dat", "theirs.dat"}).status,
                  1);
    }
};

TEST_F(ResolvePrograms, TakeEveryConflictFromOneSideAndExit0) {
    // The copy is taken before any resolve, so the --theirs run below starts from the same
    // conflicted merge as the --ours run.
    std::filesystem::copy_file(dir.File("merged.dat"), dir.File("theirs-taken.dat"));
    chmod(dir.File("merged.dat").c_str(), 0640);
    // --ours takes our side of every block: PISTOL keeps Damage 40 and the changed KNIFE stays.
    // Reload 900 from theirs was merged outside any block and is kept.
    const ProgramOutcome ours = Run({"resolve", "--ours", "merged.dat"});
    EXPECT_EQ(ours.status, 0) << ours.err;
    EXPECT_EQ(ours.out, "");
    EXPECT_EQ(ours.err, "");
    EXPECT_EQ(WithoutDate(Read("merged.dat")),
              Saved({Weapon("PISTOL", {{Damage, "40"}, {Reload, "900"}}),
                     Weapon("KNIFE", {{Damage, "5"}})}));
    struct stat status {};
    ASSERT_EQ(stat(dir.File("merged.dat").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);

    // A read-only table is made writable, as the editor's save makes it.
    chmod(dir.File("theirs-taken.dat").c_str(), 0444);
    // --theirs also drops KNIFE, which theirs removed, and the mode comes out as 0644.
    const ProgramOutcome theirs = Run({"resolve", "--theirs", "theirs-taken.dat"});
    EXPECT_EQ(theirs.status, 0) << theirs.err;
    EXPECT_EQ(WithoutDate(Read("theirs-taken.dat")),
              Saved({Weapon("PISTOL", {{Damage, "50"}, {Reload, "900"}})}));
    ASSERT_EQ(stat(dir.File("theirs-taken.dat").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0644u);
}

TEST_F(ResolvePrograms, WritesToTheOutputAndLeavesTheTable) {
    const std::string merged = Read("merged.dat");
    // With -o the resolved table goes to out.dat, and the conflicted input is left byte for byte.
    const ProgramOutcome outcome = Run({"resolve", "--theirs", "-o", "out.dat", "merged.dat"});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(Read("merged.dat"), merged);
    EXPECT_EQ(WithoutDate(Read("out.dat")),
              Saved({Weapon("PISTOL", {{Damage, "50"}, {Reload, "900"}})}));
}

// A block in a form merge does not write stays, named where it stands in the
// written table; the rest is resolved.
TEST_F(ResolvePrograms, LeaveOtherBlocksAndExit1) {
    const std::vector<std::string> other{"<<<<<<< HEAD", Weapon("AXE", {{Damage, "1"}}),
                                         "=======", Weapon("AXE", {{Damage, "2"}}), ">>>>>>> b"};
    Write("merged.dat", Read("merged.dat") + "# note\r\n" + FileOf(other));
    const ProgramOutcome outcome = Run({"resolve", "--ours", "merged.dat"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "merged.dat:6: error: unresolved merge conflict (lines 6 to 10) is "
                           "not in the form a merge writes; left as it stands\n");
    std::vector<std::string> expected{Weapon("PISTOL", {{Damage, "40"}, {Reload, "900"}}),
                                      Weapon("KNIFE", {{Damage, "5"}})};
    expected.insert(expected.end(), other.begin(), other.end());
    EXPECT_EQ(WithoutDate(Read("merged.dat")), Saved(expected));
}

TEST_F(ResolvePrograms, TableWithoutConflictsIsLeftAsItIs) {
    // A table with no blocks is not rewritten, even with --theirs: its comment and untidy layout
    // stay byte for byte, and the exit status is 0.
    const std::string table = FileOf({"# mine", Untidy(Weapon("AXE"))});
    Write("plain.dat", table);
    const ProgramOutcome outcome = Run({"resolve", "--theirs", "plain.dat"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(Read("plain.dat"), table);
}

// An output named is written also when there is nothing to resolve: a file
// left there from before is replaced by the table as the editor saves it.
TEST_F(ResolvePrograms, TableWithoutConflictsIsWrittenToTheOutput) {
    const std::string table = FileOf({"# mine", Untidy(Weapon("AXE"))});
    Write("plain.dat", table);
    // out.dat already holds a STALE weapon. It is replaced by the saved form of plain.dat, without
    // the comment and the layout, while plain.dat itself stays as it was.
    Write("out.dat", FileOf({Weapon("STALE")}));
    const ProgramOutcome outcome = Run({"resolve", "--theirs", "-o", "out.dat", "plain.dat"});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(Read("plain.dat"), table);
    EXPECT_EQ(WithoutDate(Read("out.dat")), Saved({Weapon("AXE")}));
}

TEST_F(ResolvePrograms, TableThatWouldNotLoadIsRefusedWith2) {
    // The appended two-field record makes the resolved table unloadable, so resolve refuses the
    // whole file with status 2 and leaves it unchanged. Only the tail of the error output is
    // compared.
    const std::string table = Read("merged.dat") + "AXE 1\r\n";
    Write("merged.dat", table);
    const ProgramOutcome outcome = Run({"resolve", "--ours", "merged.dat"});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(Read("merged.dat"), table);
    EXPECT_TRUE(outcome.err.ends_with(
        "merged.dat:19: error: record has 2 fields, expected 22\n"
        "armorist-table: merged.dat would not load in the editor with its conflicts resolved; "
        "nothing resolved\n"))
        << outcome.err;
    // A missing input is also status 2, and the reason is the whole of standard error.
    const ProgramOutcome missing = Run({"resolve", "--ours", "missing.dat"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "armorist-table: cannot open 'missing.dat': no such file\n");
}

// An unloadable b.dat and the standard error it must cause. errors holds every line but the
// closing words, which the test appends for diff and for merge.
struct RefusalCase {
    const char* name;
    std::string table; // written as b.dat
    std::string errors;
};

// A failing case names itself, not its bytes.
void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

// Adds the RefusalCase parameter to the fixture with its temporary directory; each instance writes
// its own files.
class CompareRefusals : public ComparePrograms, public testing::WithParamInterface<RefusalCase> {};

// Nothing is compared or written: the output file keeps what it held.
TEST_P(CompareRefusals, ExitWith2AndWriteNothing) {
    Write("a.dat", FileOf({Weapon("PISTOL")}));
    Write("b.dat", GetParam().table);
    Write("out.dat", "untouched");
    // Diff and merge must refuse in the same way. Merge takes a.dat as both base and ours, so
    // b.dat is read as theirs, and out.dat, written beforehand, must still read "untouched".
    const ProgramOutcome diff = Run({"diff", "a.dat", "b.dat"});
    EXPECT_EQ(diff.status, 2);
    EXPECT_EQ(diff.out, "");
    EXPECT_EQ(diff.err, GetParam().errors + "nothing compared\n");
    const ProgramOutcome merge = Run({"merge", "-o", "out.dat", "a.dat", "a.dat", "b.dat"});
    EXPECT_EQ(merge.status, 2);
    EXPECT_EQ(merge.err, GetParam().errors + "nothing merged\n");
    EXPECT_EQ(Read("out.dat"), "untouched");
}

INSTANTIATE_TEST_SUITE_P(
    Tables, CompareRefusals,
    testing::Values(
        RefusalCase{
            "RepeatedIdentifiers",
            FileOf({Weapon("AK47"), "# x", Weapon("KNIFE"), Weapon("ak47"), Weapon("KNIFE")}),
            "b.dat:4: error: identifier 'ak47' differs only in case from 'AK47' on line "
            "1; weapons are matched by identifier, so each must be unique up to case\n"
            "b.dat:5: error: identifier 'KNIFE' is also on line 3; weapons are matched "
            "by identifier, so each must be unique up to case\n"
            "armorist-table: b.dat repeats identifiers; "},
        RefusalCase{"WouldNotLoad", FileOf({Weapon("AK47") + " "}),
                    "b.dat:1: error: record has 23 fields, expected 22\n"
                    "b.dat:1: note: the line ends with a blank or tab, so the last field is "
                    "empty\n"
                    "armorist-table: b.dat would not load in the editor; "},
        RefusalCase{"HoldsAConflict",
                    FileOf({"<<<<<<< ours", Weapon("AK47"), "=======", ">>>>>>> theirs"}),
                    "b.dat:1: error: unresolved merge conflict (lines 1 to 4)\n"
                    "armorist-table: b.dat would not load in the editor; "}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// Operands that cannot be opened or written give status 2. "a.dat/merged.dat" puts the output
// under a regular file, so the write fails with the system's "Not a directory".
TEST_F(ComparePrograms, FilesThatCannotBeReadOrWrittenExitWith2) {
    Write("a.dat", FileOf({Weapon("PISTOL")}));
    const ProgramOutcome missing = Run({"diff", "a.dat", "missing.dat"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "armorist-table: cannot open 'missing.dat': no such file\n");
    const ProgramOutcome unwritable =
        Run({"merge", "-o", "a.dat/merged.dat", "a.dat", "a.dat", "a.dat"});
    EXPECT_EQ(unwritable.status, 2);
    EXPECT_EQ(unwritable.err, "armorist-table: cannot write 'a.dat/merged.dat': Not a directory\n");
}

} // namespace
