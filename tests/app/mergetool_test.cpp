// The editor as git's merge tool, set up with the README's lines: git
// mergetool starts the real editor on the conflicted table, the modder
// decides in Resolve Conflicts and saves, and the merge completes; a modder
// who cancels leaves the merge unresolved.

#include "gitrepository.h"
#include "headerdate.h"
#include "tempdir.h"
#include "weaponfile.h"
#include "weaponlines.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using testsupport::FileOf;
using testsupport::Weapon;
using weapondata::Damage;
using weapondata::Range;
using weapondata::Reload;

class MergeTool : public testing::Test {
protected:
    // PISTOL's Damage changed on both branches, KNIFE's Range and BOW's
    // Reload on theirs only: git's merge stops with one conflict.
    void SetUp() override {
        repository.Must({"config", "mergetool.armorist.cmd",
                         "'" DRIVEN_EDITOR_PROGRAM "' --resolve \"$MERGED\""});
        repository.Must({"config", "mergetool.armorist.trustExitCode", "true"});
        repository.Write("weapon.dat", FileOf({Weapon("KNIFE"), Weapon("PISTOL"), Weapon("BOW")}));
        repository.Commit("base");
        repository.Must({"branch", "theirs"});
        repository.Write("weapon.dat", FileOf({Weapon("KNIFE"), Weapon("PISTOL", {{Damage, "40"}}),
                                               Weapon("BOW")}));
        repository.Commit("pistol 40");
        repository.Must({"checkout", "-q", "theirs"});
        repository.Write("weapon.dat", FileOf({Weapon("KNIFE", {{Range, "2.0"}}),
                                               Weapon("PISTOL", {{Damage, "50"}}),
                                               Weapon("BOW", {{Reload, "900"}})}));
        repository.Commit("pistol 50, longer knife, faster bow");
        repository.Must({"checkout", "-q", "main"});
        ASSERT_EQ(repository.Git({"merge", "--no-edit", "theirs"}).status, 1);
        conflicted = testsupport::ReadBytes(repository.File("weapon.dat"));
        ASSERT_NE(conflicted.find("<<<<<<<"), std::string::npos);
    }

    void TearDown() override { unsetenv("ARMORIST_DRIVE"); }

    testsupport::ProgramOutcome RunMergeTool(const char* plan) {
        setenv("ARMORIST_DRIVE", plan, 1);
        return repository.Git({"mergetool", "--no-prompt", "--tool=armorist", "weapon.dat"});
    }

    std::string Unmerged() {
        return repository.Git({"diff", "--name-only", "--diff-filter=U"}).out;
    }

    testsupport::TempDir dir;
    testsupport::GitRepository repository{dir.Path().string(), ARMORIST_TABLE_PROGRAM};
    std::string conflicted;
};

TEST_F(MergeTool, TheirsDecidedAndSavedInTheEditorCompletesTheMerge) {
    const testsupport::ProgramOutcome tool = RunMergeTool("theirs");
    EXPECT_EQ(tool.status, 0) << tool.out << tool.err;
    const std::vector<std::string> merged{Weapon("KNIFE", {{Range, "2.0"}}),
                                          Weapon("PISTOL", {{Damage, "50"}}),
                                          Weapon("BOW", {{Reload, "900"}})};
    EXPECT_EQ(
        testsupport::ReadBytes(repository.File("weapon.dat")),
        weapondata::WrittenFileText(weapondata::LineList(merged), weapondata::CurrentHeaderDate()));
    EXPECT_EQ(Unmerged(), "");
    repository.Must({"commit", "-q", "--no-edit"});
    EXPECT_EQ(repository.Git({"rev-list", "--count", "--merges", "HEAD"}).out, "1\n");
}

TEST_F(MergeTool, CancelInTheEditorLeavesTheMergeUnresolved) {
    const testsupport::ProgramOutcome tool = RunMergeTool("cancel");
    EXPECT_NE(tool.status, 0) << tool.out << tool.err;
    EXPECT_EQ(testsupport::ReadBytes(repository.File("weapon.dat")), conflicted);
    EXPECT_EQ(Unmerged(), "weapon.dat\n");
}

// Quit in Resolve Conflicts ends the editor; nothing was saved, so the exit
// status leaves the merge unresolved.
TEST_F(MergeTool, QuitInResolveConflictsLeavesTheMergeUnresolved) {
    const testsupport::ProgramOutcome tool = RunMergeTool("quit");
    EXPECT_NE(tool.status, 0) << tool.out << tool.err;
    EXPECT_EQ(testsupport::ReadBytes(repository.File("weapon.dat")), conflicted);
    EXPECT_EQ(Unmerged(), "weapon.dat\n");
}

} // namespace
