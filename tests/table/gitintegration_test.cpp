// armorist-table as git's merge driver and diff command, set up as the README
// tells, in a real repository: merges of two modders' branches and the diff
// after an edit in the editor.

#include "gitrepository.h"
#include "headerdate.h"
#include "tempdir.h"
#include "weapondocument.h"
#include "weaponfile.h"
#include "weaponlines.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using testsupport::FileOf;
using testsupport::Untidy;
using testsupport::Weapon;
using weapondata::Damage;
using weapondata::Range;
using weapondata::Reload;

// What the editor's Save File writes for these records, dated today.
std::string EditorSaved(const std::vector<std::string>& records) {
    // Gives the exact bytes Save File writes, so a later comparison against a file's bytes checks
    // it byte for byte, date line included.
    return weapondata::WrittenFileText(weapondata::LineList(records),
                                       weapondata::CurrentHeaderDate());
}

class GitIntegration : public testing::Test {
protected:
    // A base commit on main with a hand-written table, and a branch "theirs"
    // made from it.
    void StartFrom(const std::string& table) {
        // This creates the branch without checking it out, so main stays checked out and both
        // branches point at the base commit.
        repository.Write("weapon.dat", table);
        repository.Commit("base");
        repository.Must({"branch", "theirs"});
    }

    // The records of weapon.dat as the editor loads them; none when it does
    // not load.
    std::vector<std::string> LoadedRecords() {
        // ListIdentifiers runs after a successful load and before the lines are read, in the same
        // order the edit test follows. Any load outcome other than Loaded gives an empty list.
        weapondata::WeaponDocument document;
        if (document.Load(repository.File("weapon.dat")) != weapondata::LoadOutcome::Loaded)
            return {};
        document.ListIdentifiers();
        return document.WeaponLines().AsVector();
    }

    testsupport::TempDir dir;
    // repository is built from dir's path, so dir must stay declared first, because members are
    // constructed in declaration order.
    testsupport::GitRepository repository{dir.Path().string(), ARMORIST_TABLE_PROGRAM};
};

// Line by line, both branches changed the same line: only a merge field by
// field puts them together.
TEST_F(GitIntegration, MergeOfDifferentFieldsAndNewWeaponsCompletesWithoutConflict) {
    // The base table is hand-written with a comment and an untidy pistol, ours is the editor's
    // saved form, and theirs reorders the weapons and puts BOW first.
    StartFrom("# my mod\r\n" + Untidy(Weapon("PISTOL")) + "\r\n" + Weapon("KNIFE") + "\r\n");
    repository.Write("weapon.dat", EditorSaved({Weapon("PISTOL", {{Damage, "40"}}), Weapon("KNIFE"),
                                                Weapon("SHOTGUN")}));
    repository.Commit("stronger pistol, a shotgun");
    repository.Must({"checkout", "-q", "theirs"});
    repository.Write(
        "weapon.dat",
        FileOf({Weapon("BOW"), Untidy(Weapon("PISTOL", {{Reload, "900"}})), Weapon("KNIFE")}));
    repository.Commit("faster reload, a bow");
    repository.Must({"checkout", "-q", "main"});

    // Status 0 and an empty status show that git committed the merge. The records keep ours' order
    // with theirs' new BOW last, and PISTOL carries ours' Damage and theirs' Reload.
    const testsupport::ProgramOutcome merge = repository.Git({"merge", "--no-edit", "theirs"});
    EXPECT_EQ(merge.status, 0) << merge.out << merge.err;
    EXPECT_EQ(LoadedRecords(),
              (std::vector<std::string>{Weapon("PISTOL", {{Damage, "40"}, {Reload, "900"}}),
                                        Weapon("KNIFE"), Weapon("SHOTGUN"), Weapon("BOW")}));
    EXPECT_EQ(repository.Git({"status", "--porcelain"}).out, "");
}

TEST_F(GitIntegration, MergeOfOneFieldChangedDifferentlyStopsWithOneConflictBlock) {
    // Only PISTOL's Damage conflicts; KNIFE's Range changes in theirs alone and merges.
    StartFrom(FileOf({Weapon("KNIFE"), Weapon("PISTOL", {{Damage, "25"}})}));
    repository.Write("weapon.dat", FileOf({Weapon("KNIFE"), Weapon("PISTOL", {{Damage, "40"}})}));
    repository.Commit("pistol 40");
    repository.Must({"checkout", "-q", "theirs"});
    repository.Write("weapon.dat", FileOf({Weapon("KNIFE", {{Range, "2.0"}}),
                                           Weapon("PISTOL", {{Damage, "50"}})}));
    repository.Commit("pistol 50, longer knife");
    repository.Must({"checkout", "-q", "main"});

    const testsupport::ProgramOutcome merge = repository.Git({"merge", "--no-edit", "theirs"});
    EXPECT_EQ(merge.status, 1) << merge.out << merge.err;
    const std::string merged = testsupport::ReadBytes(repository.File("weapon.dat"));
    const std::vector<std::string> lines = weapondata::SplitLines(merged);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "<<<<<<< ours"), 1) << merged;
    const auto start = std::find(lines.begin(), lines.end(), "<<<<<<< ours");
    const auto end = std::find(lines.begin(), lines.end(), ">>>>>>> theirs");
    ASSERT_TRUE(start != lines.end() && end != lines.end()) << merged;
    // first and last are the 1-based lines of the block's markers, used to build the messages that
    // the merge and the check program must print.
    const int first = static_cast<int>(start - lines.begin()) + 1;
    const int last = static_cast<int>(end - lines.begin()) + 1;
    // The knife merged; the pistol's two damages are the block's sides.
    EXPECT_EQ(std::vector<std::string>(start, end + 1),
              (std::vector<std::string>{"<<<<<<< ours", Weapon("PISTOL", {{Damage, "40"}}),
                                        "||||||| base", Weapon("PISTOL", {{Damage, "25"}}),
                                        "=======", Weapon("PISTOL", {{Damage, "50"}}),
                                        ">>>>>>> theirs"}));
    EXPECT_NE(std::find(lines.begin(), lines.end(), Weapon("KNIFE", {{Range, "2.0"}})),
              lines.end());
    // Both of git's output streams are searched for the driver's conflict report.
    EXPECT_NE((merge.out + merge.err)
                  .find("weapon.dat:" + std::to_string(first) +
                        ": conflict: PISTOL Damage: ours 40, theirs 50, base 25"),
              std::string::npos)
        << merge.out << merge.err;

    // ARMORIST_CHECK_PROGRAM counts the block as an error and exits 1, and the editor refuses the
    // file, so LoadedRecords is empty.
    const testsupport::ProgramOutcome check =
        testsupport::RunProgram(ARMORIST_CHECK_PROGRAM, {"weapon.dat"}, repository.Folder());
    EXPECT_EQ(check.status, 1);
    EXPECT_EQ(check.out, "weapon.dat:" + std::to_string(first) +
                             ": error: unresolved merge conflict (lines " + std::to_string(first) +
                             " to " + std::to_string(last) + ")\n" +
                             "weapon.dat: 1 error, 1 weapon\n");
    EXPECT_TRUE(LoadedRecords().empty());
}

// git mergetool with resolve as the tool completes the merge that stopped.
TEST_F(GitIntegration, MergeToolResolvesTheConflictsAndTheMergeCompletes) {
    // Besides PISTOL's Damage, BOW is dropped in ours but changed in theirs; taking theirs keeps
    // BOW with Reload 900.
    StartFrom(FileOf({Weapon("KNIFE"), Weapon("PISTOL", {{Damage, "25"}}), Weapon("BOW")}));
    repository.Write("weapon.dat", FileOf({Weapon("KNIFE"), Weapon("PISTOL", {{Damage, "40"}})}));
    repository.Commit("pistol 40, no bow");
    repository.Must({"checkout", "-q", "theirs"});
    repository.Write("weapon.dat",
                     FileOf({Weapon("KNIFE", {{Range, "2.0"}}), Weapon("PISTOL", {{Damage, "50"}}),
                             Weapon("BOW", {{Reload, "900"}})}));
    repository.Commit("pistol 50, longer knife, faster bow");
    repository.Must({"checkout", "-q", "main"});
    ASSERT_EQ(repository.Git({"merge", "--no-edit", "theirs"}).status, 1);

    // The armorist-theirs tool takes theirs in every block and must leave weapon.dat in exactly
    // the editor's saved form, as the byte comparison below checks.
    const testsupport::ProgramOutcome tool =
        repository.Git({"mergetool", "--no-prompt", "--tool=armorist-theirs", "weapon.dat"});
    EXPECT_EQ(tool.status, 0) << tool.out << tool.err;
    EXPECT_EQ(LoadedRecords(),
              (std::vector<std::string>{Weapon("KNIFE", {{Range, "2.0"}}),
                                        Weapon("PISTOL", {{Damage, "50"}}),
                                        Weapon("BOW", {{Reload, "900"}})}));
    EXPECT_EQ(testsupport::ReadBytes(repository.File("weapon.dat")),
              EditorSaved(LoadedRecords()));
    // Nothing is left unmerged: the merge commits.
    EXPECT_EQ(repository.Git({"diff", "--name-only", "--diff-filter=U"}).out, "");
    // The commit can finish only because no path is left unmerged; it makes the one merge commit
    // counted on HEAD.
    repository.Must({"commit", "-q", "--no-edit"});
    EXPECT_EQ(repository.Git({"status", "--porcelain"}).out, "");
    EXPECT_EQ(repository.Git({"rev-list", "--count", "--merges", "HEAD"}).out, "1\n");
}

TEST_F(GitIntegration, DiffAfterAnEditShowsTheChangedField) {
    StartFrom("# my mod\r\n\r\n" + Untidy(Weapon("KNIFE")) + "\n" +
              Untidy(Weapon("PISTOL", {{Damage, "25"}})) + "\nENDWEAPONDATA\n");
    // The editor loads the table, a value is changed, Save File writes it.
    weapondata::WeaponDocument document;
    ASSERT_EQ(document.Load(repository.File("weapon.dat")), weapondata::LoadOutcome::Loaded);
    document.ListIdentifiers();
    weapondata::RecordEdit edit;
    edit.identifier = "PISTOL";
    // Each listed field's text comes from the PISTOL line, index 1 of the loaded lines. Fields are
    // numbered from 1, hence the minus one. Only Damage is then changed.
    for (const weapondata::RecordField& field : weapondata::RecordFields)
        edit.texts[static_cast<std::size_t>(field.field - 1)] =
            weapondata::GetToken(document.WeaponLines()[1], field.field);
    edit.texts[Damage - 1] = "40";
    edit.fireType = 1;
    ASSERT_TRUE(document.PutRecord(edit));
    ASSERT_TRUE(document.DoSave(repository.File("weapon.dat")));

    // The configured external diff reports the one changed field and exits 0.
    const testsupport::ProgramOutcome diff = repository.Git({"diff"});
    EXPECT_EQ(diff.status, 0) << diff.err;
    EXPECT_EQ(diff.out, "b/weapon.dat:5: PISTOL: Damage: 25 -> 40\n");
    EXPECT_EQ(diff.err, "");
    // Line by line, every line of the file changed.
    const testsupport::ProgramOutcome lines = repository.Git({"diff", "--no-ext-diff", "--stat"});
    EXPECT_NE(lines.out.find("1 file changed"), std::string::npos) << lines.out;
}

} // namespace
