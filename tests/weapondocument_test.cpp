/*
 * Drives WeaponDocument through loads, lookups, edits and saves, using fixture files and temporary
 * folders. Each test builds a document from lines or a file, acts on it, and checks its record
 * lines, file name, modified flag and undo history. Loads are expected to be all or nothing, and
 * edits set Modified only when a line really changes. A save runs the WriteBack hook first, writes
 * a header, the records, an empty line and the terminator with CR LF breaks, and sends failures to
 * FailureReport. Other tests check that change on disk is judged by bytes and that links and
 * read-only files are written through.
 */
#include "fileerrors.h"
#include "fileservices.h"
#include "headerdate.h"
#include "sizelessfile.h"
#include "tempdir.h"
#include "tokenizer.h"
#include "weapondocument.h"
#include "weaponfile.h"
#include "weaponrecord.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>

using namespace weapondata;
using testsupport::Fixture;
using testsupport::ReadBytes;
using testsupport::TempDir;
using testsupport::WriteBytes;
namespace fs = std::filesystem;

namespace {

// Three records in the normal form a load produces, each of 22 fields separated by single blanks.
const std::string Pistol = "PISTOL INSTANT_HIT 50.0 1 800 12 10 -1.0 -1.0 -1.0 -1.0 0.5 -0.02 "
                           "0.10 WEAPON_PISTOL_body null 3 5 3 0 120 64";
const std::string Ak47 = "AK47 INSTANT_HIT 75.0 1 1000 30 19 -1.0 -1.0 -1.0 -1.0 0.63 -0.04 0.10 "
                         "WEAPON_AK_body null 12 14 12 0 171 64";
// The lower-case identifier shows that a load keeps the case of field 1.
const std::string Grenade = "grenade PROJECTILE 20.0 1 2000 3 80 12.5 4.0 3.0 -1.0 0.2 0.0 0.3 "
                            "WEAPON_GRENADE_body null 0 0 0 0 95 1061";

// A fixture file name, the outcome Load must return, and the record lines a successful load must
// give.
struct LoadCase {
    const char* fixture;
    LoadOutcome outcome;
    std::vector<std::string> lines;
};

class DocumentLoad : public testing::TestWithParam<LoadCase> {};

// A load that succeeds takes the file's records, its name and a clean state
// in one step; one that fails leaves the previous document exactly as it was,
// its unsaved change and its history included.
TEST_P(DocumentLoad, GivesTheOutcomeAndTheRecordLines) {
    // The document starts with an added line and so with history, so a failed load can be seen to
    // keep both.
    WeaponDocument document(LineList{Pistol});
    ASSERT_EQ(document.AddWeapon("NEW"), EditOutcome::Changed); // an unsaved change
    const LineList previous = document.WeaponLines();

    const std::string path = Fixture(GetParam().fixture);
    EXPECT_EQ(document.Load(path), GetParam().outcome);
    if (GetParam().outcome == LoadOutcome::Loaded) {
        EXPECT_EQ(document.WeaponLines().AsVector(), GetParam().lines);
        EXPECT_EQ(document.CurrentFileName(), path);
        EXPECT_FALSE(document.Modified());
        EXPECT_FALSE(document.CanUndo());
    } else {
        EXPECT_EQ(document.WeaponLines(), previous);
        // The document was built from lines and never loaded, so an empty name shows that the
        // failed load did not take the path.
        EXPECT_EQ(document.CurrentFileName(), "");
        EXPECT_TRUE(document.Modified());
        EXPECT_TRUE(document.CanUndo());
    }
}

// The three fixtures with different line breaks must give the same three records; the rest give no
// records, one record, or Invalid.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, DocumentLoad,
    testing::Values(
        LoadCase{"lone_cr.dat", LoadOutcome::Loaded, {Pistol, Ak47, Grenade}},
        LoadCase{"lone_lf.dat", LoadOutcome::Loaded, {Pistol, Ak47, Grenade}},
        LoadCase{"mixed_separators_crlf.dat", LoadOutcome::Loaded, {Pistol, Ak47, Grenade}},
        LoadCase{"empty.dat", LoadOutcome::Loaded, {}},
        LoadCase{"comments_only.dat", LoadOutcome::Loaded, {}},
        LoadCase{"nul_hides_text.dat", LoadOutcome::Invalid, {}},
        LoadCase{"nul_padding.dat", LoadOutcome::Loaded, {Pistol}},
        LoadCase{"invalid_trailing_blank.dat", LoadOutcome::Invalid, {}},
        LoadCase{"invalid_bom_before_comment.dat", LoadOutcome::Invalid, {}}),
    [](const testing::TestParamInfo<LoadCase>& info) {
        // Keeps only letters and digits, so "lone_cr.dat" becomes "lonecrdat", a name gtest
        // accepts for a parameter.
        std::string name = info.param.fixture;
        std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
        return name;
    });

// A path that does not exist and a path that is a folder both give Missing and leave the lines as
// built.
TEST(DocumentLoad, MissingFileOrFolderChangesNothing) {
    TempDir dir;
    fs::create_directory(dir.File("folder.dat"));
    for (const std::string& path : {dir.File("missing.dat"), dir.File("folder.dat")}) {
        WeaponDocument document(LineList{Pistol});
        EXPECT_EQ(document.Load(path), LoadOutcome::Missing) << path;
        EXPECT_EQ(document.WeaponLines(), LineList{Pistol});
    }
}

#if defined(__unix__)
TEST(DocumentLoad, FileThatCannotBeOpenedRaisesTheReadFailureAndKeepsTheLines) {
    TempDir dir;
    const std::string path = dir.File("pipe.dat");
    // A FIFO exists but is no regular file; Load is expected to throw FileOpenError with the path
    // in its message rather than return an outcome.
    ASSERT_EQ(std::system(("mkfifo '" + path + "'").c_str()), 0);
    WeaponDocument document(LineList{Pistol});
    try {
        document.Load(path);
        ADD_FAILURE() << "no read failure";
    } catch (const FileOpenError& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot open file " + path);
    }
    // The throw happens before any lines are replaced.
    EXPECT_EQ(document.WeaponLines(), LineList{Pistol});
}

// A file whose size says 0 (as the system's files under /proc do) loads
// with what it holds, as the command-line programs read it.
TEST(DocumentLoad, FileWithoutASizeLoadsWhole) {
    // The comment line is dropped by the load, leaving the one record.
    const testsupport::SizelessFile file("# one weapon\r\n" + Pistol + "\r\n");
    WeaponDocument document;
    EXPECT_EQ(document.Load(file.Path()), LoadOutcome::Loaded);
    EXPECT_EQ(document.WeaponLines(), LineList{Pistol});
}
#endif

// Another program's write is seen by its bytes: a write of the same bytes
// (a new time only) is no change, a file that is gone is none either.
TEST(DocumentOnDisk, TellsWhenAnotherProgramChangedTheFile) {
    TempDir dir;
    const std::string path = dir.File("weapon.dat");
    WriteBytes(path, Pistol + "\r\n");
    WeaponDocument document;
    // A document that loaded nothing has no bytes to compare with.
    EXPECT_FALSE(document.ChangedOnDisk()) << "no file: nothing to compare";
    ASSERT_EQ(document.Load(path), LoadOutcome::Loaded);
    EXPECT_FALSE(document.ChangedOnDisk());

    WriteBytes(path, Pistol + "\r\n"); // the same bytes again
    // The time is moved 5 seconds on so it surely differs even where the rewrite fell in the same
    // timestamp tick.
    fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(5));
    EXPECT_FALSE(document.ChangedOnDisk());

    WriteBytes(path, Ak47 + "\r\n");
    EXPECT_TRUE(document.ChangedOnDisk());

    // Saving to the loaded path makes the written bytes the new basis for the comparison.
    ASSERT_TRUE(document.DoSave(path));
    EXPECT_FALSE(document.ChangedOnDisk()) << "what was written is remembered";

    // A copy elsewhere is not the file.
    ASSERT_TRUE(document.DoSave(dir.File("copy.dat")));
    WriteBytes(path, Grenade + "\r\n");
    EXPECT_TRUE(document.ChangedOnDisk());
    // A write through another name of the same file is.
    fs::create_symlink(path, dir.File("link.dat"));
    // Saving through the link writes the watched file, so the new basis matches it again.
    ASSERT_TRUE(document.DoSave(dir.File("link.dat")));
    EXPECT_FALSE(document.ChangedOnDisk());

    fs::remove(path);
    EXPECT_FALSE(document.ChangedOnDisk());
}

TEST(DocumentListing, LoadNormalisesRecordLinesAndTheListingGivesIdentifiersInLineOrder) {
    WeaponDocument document;
    ASSERT_EQ(document.Load(Fixture("mixed_separators_crlf.dat")), LoadOutcome::Loaded);
    EXPECT_EQ(document.ListIdentifiers(), (std::vector<std::string>{"PISTOL", "AK47", "grenade"}));
    // Mixed separators in the fixture come back as single blanks, the same lines as the constants
    // above.
    EXPECT_EQ(document.WeaponLines(), (LineList{Pistol, Ak47, Grenade}));
}

TEST(DocumentListing, SkipsOtherKindsAndKeepsAnEmptyIdentifiersLeadingBlank) {
    // Lines given to a new document are put in normal form as a load does.
    WeaponDocument document(LineList{"# c", "", "\tX\t\tY ", "ENDWEAPONDATA", "A  b"});
    // " X Y " starts with a blank, so its field 1 is "" and is listed; the comment, empty and
    // terminator lines are not records and are skipped.
    EXPECT_EQ(document.ListIdentifiers(), (std::vector<std::string>{"", "A"}));
    EXPECT_EQ(document.WeaponLines(), (LineList{"# c", "", " X Y ", "ENDWEAPONDATA", "A b"}));
    // Close empties the lines, so nothing is listed afterwards.
    document.Close();
    EXPECT_TRUE(document.ListIdentifiers().empty());
}

// Indices count from 0 over all lines, comment lines included, and the match is case-sensitive:
// "ak47" finds 0, "AK47" finds 2, "" finds the " y" line at 4, and no match gives -1.
TEST(DocumentLookup, MatchesFieldOneExactly) {
    const WeaponDocument document(
        LineList{"ak47 a", "PISTOL one", "AK47 b", "PISTOL two", " y", "#PISTOL c"});
    EXPECT_EQ(document.FindFirst("PISTOL"), 1);
    EXPECT_EQ(document.FindFirst("AK47"), 2);
    EXPECT_EQ(document.FindFirst("ak47"), 0);
    EXPECT_EQ(document.FindFirst("AK4"), -1);
    EXPECT_EQ(document.FindFirst(""), 4);
    EXPECT_EQ(document.FindFirst("#PISTOL"), 5);
}

// Modified is set by each edit that changes a line.
TEST(DocumentEdits, AddAppendsTheDefaultRecord) {
    // The identifier is upper-cased ("ak_47" becomes "AK_47"), and the other 21 fields of the
    // default record equal those of Ak47.
    WeaponDocument document(LineList{Pistol});
    EXPECT_EQ(document.AddWeapon("ak_47"), EditOutcome::Changed);
    EXPECT_EQ(document.WeaponLines(),
              (LineList{Pistol, "AK_47 INSTANT_HIT 75.0 1 1000 30 19 -1.0 -1.0 -1.0 -1.0 0.63 "
                                "-0.04 0.10 WEAPON_AK_body null 12 14 12 0 171 64"}));
    EXPECT_TRUE(document.Modified());
}

// A table may hold an identifier twice; each line is a weapon of its own.
TEST(DocumentEdits, RenameRenamesItsOwnLineOnlyInNormalForm) {
    WeaponDocument document(LineList{"PISTOL\ta  b", "AK47 c", "PISTOL d", "pistol e"});
    EXPECT_EQ(document.RenameWeapon(2, "Gun"), EditOutcome::Changed);
    EXPECT_EQ(document.WeaponLines(), (LineList{"PISTOL a b", "AK47 c", "GUN d", "pistol e"}));
    EXPECT_TRUE(document.Modified());
}

TEST(DocumentEdits, DeleteRemovesItsLineOnly) {
    WeaponDocument document(LineList{"A 1", "PISTOL one", "PISTOL two"});
    // Indices 3 and -1 are outside the three lines, so nothing changes and Modified stays false.
    EXPECT_FALSE(document.DeleteWeapon(3));
    EXPECT_FALSE(document.DeleteWeapon(-1));
    EXPECT_FALSE(document.Modified());
    EXPECT_TRUE(document.DeleteWeapon(2));
    EXPECT_EQ(document.WeaponLines(), (LineList{"A 1", "PISTOL one"}));
    EXPECT_TRUE(document.Modified());
}

TEST(DocumentEdits, AnIdentifierIsInUseInAnyCaseExceptForTheRenamedWeapon) {
    const WeaponDocument document(LineList{"AK47 a", "ak_47 b"});
    EXPECT_TRUE(document.IdentifierInUse("AK47"));
    EXPECT_TRUE(document.IdentifierInUse("AK_47"));
    EXPECT_FALSE(document.IdentifierInUse("AK4"));
    EXPECT_FALSE(document.IdentifierInUse("AK47", 0));
    EXPECT_TRUE(document.IdentifierInUse("AK_47", 0));
}

TEST(DocumentEdits, WriteBackRewritesTheFirstLineOfTheIdentifierOnly) {
    const std::string second =
        "PISTOL MELEE 1.0 2 3 4 5 6.0 7.0 8.0 9.0 1.0 2.0 3.0 P null 1 2 3 4 5 8";
    WeaponDocument document(LineList{Pistol, second});
    // The edit carries the identifier, one text per record field and a fire type index; the texts
    // are filled from Pistol by field number, and the array counts from 0, hence field - 1.
    RecordEdit edit{"PISTOL", {}, FireTypeIndexOf("INSTANT_HIT"), std::nullopt};
    for (const RecordField& field : RecordFields)
        edit.texts[static_cast<std::size_t>(field.field - 1)] = GetToken(Pistol, field.field);
    // Only Reload differs from Pistol, so the edit differs and the write-back must change exactly
    // that field.
    edit.texts[Reload - 1] = "1";
    EXPECT_TRUE(document.DiffersFromRecord(edit));
    // PutRecord rewrites the first line whose field 1 is PISTOL and returns the line it wrote; the
    // second PISTOL line stays.
    const std::optional<std::string> written = document.PutRecord(edit);
    ASSERT_TRUE(written);
    EXPECT_EQ(*written, SetToken(Pistol, Reload, "1"));
    EXPECT_EQ(document.WeaponLines(), (LineList{*written, second}));
    EXPECT_TRUE(document.Modified());
    // After the write the line holds the edit's texts, so there is nothing left to write.
    EXPECT_FALSE(document.DiffersFromRecord(edit));
}

// A write-back that changes nothing is no edit: leaving a box unchanged
// leaves the table unmodified.
TEST(DocumentEdits, WriteBackWithoutAMatchingLineOrAChangeChangesNothing) {
    // Neither an empty document nor one without a line named "" has a line to write to.
    for (const LineList& lines : {LineList{}, LineList{Pistol}}) {
        WeaponDocument document(lines);
        RecordEdit edit{"", {}, 0, std::nullopt};
        EXPECT_FALSE(document.DiffersFromRecord(edit));
        EXPECT_FALSE(document.PutRecord(edit));
        EXPECT_EQ(document.WeaponLines(), lines);
        EXPECT_FALSE(document.Modified());
    }
    WeaponDocument document(LineList{Pistol});
    RecordEdit unchanged{"PISTOL", {}, FireTypeIndexOf("INSTANT_HIT"), std::nullopt};
    for (const RecordField& field : RecordFields)
        unchanged.texts[static_cast<std::size_t>(field.field - 1)] = GetToken(Pistol, field.field);
    // An edit equal to the line still returns the line, but records no change: no Modified and
    // nothing to undo.
    EXPECT_EQ(document.PutRecord(unchanged), Pistol);
    EXPECT_FALSE(document.Modified());
    EXPECT_FALSE(document.CanUndo());
}

TEST(DocumentEdits, ClearEmptiesTheLinesTheNameTheChangesAndTheHistory) {
    TempDir dir;
    WriteBytes(dir.File("weapon.dat"), Pistol + "\r\n");
    WeaponDocument document;
    // The load sets a file name, so Close is seen clearing it as well as the added line.
    ASSERT_EQ(document.Load(dir.File("weapon.dat")), LoadOutcome::Loaded);
    document.AddWeapon("A");
    document.Close();
    EXPECT_TRUE(document.WeaponLines().Empty());
    EXPECT_FALSE(document.Modified());
    EXPECT_FALSE(document.CanUndo());
    EXPECT_EQ(document.CurrentFileName(), "");
}

class DocumentSave : public testing::Test {
protected:
    // The expected bytes of a save: three header lines with the date, the records (already ending
    // in CR LF), an empty line and the terminator.
    static std::string FileText(const std::string& date, const std::string& records) {
        return "# Generated with Armorist v0.9\r\n# Created " + date + "\r\n# ----------\r\n" +
               records + "\r\nENDWEAPONDATA\r\n";
    }

    // The header carries the date of the write; a test that runs across
    // midnight may see the day before.
    void ExpectWritten(const std::string& path, const std::string& records) {
        // The date is taken twice, when the fixture is built and after the save, so a save across
        // midnight still matches one of them.
        const std::string written = ReadBytes(path);
        if (written == FileText(dateBefore_, records))
            return;
        EXPECT_EQ(written, FileText(CurrentHeaderDate(), records));
    }

    TempDir dir_;
    WeaponDocument document_;
    std::string dateBefore_ = CurrentHeaderDate();
};

TEST_F(DocumentSave, WritesHeaderRecordsEmptyLineAndTerminatorWithCrLf) {
    WeaponDocument document(LineList{Pistol, "B x y"});
    document.AddWeapon("C");
    const std::string path = dir_.File("weapon.dat");
    EXPECT_TRUE(document.DoSave(path));
    // Each record ends in CR LF, the added line included, and the saved lines stay in the document
    // unchanged.
    ExpectWritten(path, Pistol + "\r\nB x y\r\n" + NewRecordLine("C") + "\r\n");
    EXPECT_EQ(document.WeaponLines(), (LineList{Pistol, "B x y", NewRecordLine("C")}));
    EXPECT_FALSE(document.Modified());
}

TEST_F(DocumentSave, DocumentWithoutRecordsIsFiveLines) {
    const std::string path = dir_.File("empty.dat");
    EXPECT_TRUE(document_.DoSave(path));
    ExpectWritten(path, "");
    // Three header lines, the empty line and the terminator make five.
    EXPECT_EQ(SplitLines(ReadBytes(path)).size(), 5u);
}

TEST_F(DocumentSave, RunsTheWriteBackFirstAndWritesItsResult) {
    WeaponDocument document(LineList{"A 1", "B 2"});
    int writeBacks = 0;
    // DoSave runs the hook once before writing, so the file holds "C 2" and the rename made by the
    // hook is saved, leaving Modified false.
    document.WriteBack = [&] {
        ++writeBacks;
        document.RenameWeapon(document.FindFirst("B"), "C");
    };
    const std::string path = dir_.File("weapon.dat");
    EXPECT_TRUE(document.DoSave(path));
    EXPECT_EQ(writeBacks, 1);
    ExpectWritten(path, "A 1\r\nC 2\r\n");
    EXPECT_EQ(document.WeaponLines(), (LineList{"A 1", "C 2"}));
    EXPECT_FALSE(document.Modified());
}

// The message ends with the system's reason on a line of its own.
TEST_F(DocumentSave, FailedWriteReportsTheMessageAndKeepsLinesNameAndChanges) {
    WriteBytes(dir_.File("plain"), "x");
    WriteBytes(dir_.File("weapon.dat"), Pistol + "\r\n");
    // The line the document must hold after the edit, whatever happens to the save.
    const std::string edited = SetToken(Pistol, Reload, "1");
    // Each path fails for its own reason: a folder that does not exist, and a plain file used as a
    // folder; each reason is the system's text for it.
    for (const auto& [path, reason] :
         {std::pair{dir_.File("missing/weapon.dat"), "No such file or directory"},
          std::pair{dir_.File("plain/weapon.dat"), "Not a directory"}}) {
        WeaponDocument document;
        ASSERT_EQ(document.Load(dir_.File("weapon.dat")), LoadOutcome::Loaded);
        ASSERT_EQ(document.SetField(0, Reload, std::string("1")), EditOutcome::Changed);
        // The write-back names no line of the document, so it changes nothing before the failed
        // write.
        document.WriteBack = [&] {
            document.PutRecord(RecordEdit{"none", {}, 0, std::nullopt});
        };
        std::vector<std::string> reports;
        // The report runs inside DoSave; at that point the lines must still be only the edited
        // record, not the header being written.
        document.FailureReport = [&](const std::string& message) {
            reports.push_back(message);
            EXPECT_EQ(document.WeaponLines(), LineList{edited})
                << "header visible during the report";
        };
        EXPECT_FALSE(document.DoSave(path));
        EXPECT_EQ(document.WeaponLines(), LineList{edited}) << "header kept after the write";
        // Exactly one report: the path in quotes, a blank line, the fixed hint, then the system's
        // reason.
        EXPECT_EQ(reports, (std::vector<std::string>{
                               "Unable to save to '" + path +
                               "'\n\nThis file may be in use or write protected.\n" + reason}));
        EXPECT_TRUE(document.Modified());
        // The failed save keeps the loaded name and the unsaved change.
        EXPECT_EQ(document.CurrentFileName(), dir_.File("weapon.dat"));
    }
}

TEST_F(DocumentSave, FailedWriteWithoutHooksOnlyReturnsFalse) {
    // document_ is empty and unmodified, so a failed save without hooks only returns false and
    // changes no flag.
    EXPECT_FALSE(document_.DoSave(dir_.File("missing/weapon.dat")));
    EXPECT_FALSE(document_.Modified());
}

TEST_F(DocumentSave, ReadOnlyFileIsWrittenAndLeftWritable) {
    const std::string path = dir_.File("weapon.dat");
    WriteBytes(path, "old");
    // Owner and group may only read; afterwards only the owner's write right must be added back,
    // and the group's read kept.
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read, fs::perm_options::replace);
    ASSERT_TRUE(IsReadOnly(path));
    WeaponDocument document(LineList{"A 1"});
    EXPECT_TRUE(document.DoSave(path));
    ExpectWritten(path, "A 1\r\n");
    EXPECT_FALSE(IsReadOnly(path));
    EXPECT_EQ(fs::status(path).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(DocumentSave, SymbolicLinkIsKeptAndItsTargetWritten) {
    const std::string target = dir_.File("target.dat");
    WriteBytes(target, "old");
    fs::create_symlink(target, dir_.File("link.dat"));
    WeaponDocument document(LineList{"A 1"});
    // Saving through a link must write the target and not replace the link with a plain file.
    EXPECT_TRUE(document.DoSave(dir_.File("link.dat")));
    EXPECT_TRUE(fs::is_symlink(dir_.File("link.dat")));
    ExpectWritten(target, "A 1\r\n");
}

// A copy under another name is not the open file: its unsaved changes stay
// unsaved until the open file itself is written.
TEST_F(DocumentSave, UnderAnotherPathLeavesTheFileNameAndTheChangesAlone) {
    const std::string first = dir_.File("first.dat");
    WriteBytes(first, Pistol + "\r\n");
    ASSERT_EQ(document_.Load(first), LoadOutcome::Loaded);
    ASSERT_EQ(document_.SetField(0, Reload, std::string("1")), EditOutcome::Changed);
    // Saving a copy neither renames the document nor clears Modified, and the first file keeps its
    // old bytes.
    EXPECT_TRUE(document_.DoSave(dir_.File("copy.dat")));
    EXPECT_EQ(document_.CurrentFileName(), first);
    EXPECT_EQ(ReadBytes(first), Pistol + "\r\n");
    EXPECT_TRUE(document_.Modified());
    // Only a save to the open file itself clears Modified.
    EXPECT_TRUE(document_.DoSave(first));
    EXPECT_FALSE(document_.Modified());
}

TEST_F(DocumentSave, LoadedFileWrittenBackLoadsAsTheSameNormalisedRecords) {
    for (const char* fixture : {"mixed_separators_crlf.dat", "lone_cr.dat", "lone_lf.dat"}) {
        WeaponDocument first;
        ASSERT_EQ(first.Load(Fixture(fixture)), LoadOutcome::Loaded);
        const std::string path = dir_.File("written.dat");
        // All three fixtures must save to the same bytes, and the saved file must load to the same
        // lines as the first load.
        ASSERT_TRUE(first.DoSave(path));
        ExpectWritten(path, Pistol + "\r\n" + Ak47 + "\r\n" + Grenade + "\r\n");
        WeaponDocument second;
        ASSERT_EQ(second.Load(path), LoadOutcome::Loaded);
        EXPECT_EQ(second.WeaponLines(), first.WeaponLines()) << fixture;
    }
}

} // namespace
