// Show Changes kept up to date edit by edit gives what a diff of the file
// against the whole table gives, after every kind of change, after several
// changes at once and after the file itself changed.

#include "documentedits.h"
#include "filechanges.h"
#include "tablediff.h"
#include "tempdir.h"

#include <gtest/gtest.h>
#include <ostream>

namespace weaponcompare {
void PrintTo(const Difference& difference, std::ostream* out) {
    *out << difference.line << ": " << DescribeDifference(difference);
}
} // namespace weaponcompare

namespace {

using testsupport::FileOf;
using testsupport::Weapon;

// The file compared with has no identifier twice, as diff needs.
const std::string FileText =
    "# on disk\n" +
    FileOf({Weapon("AK47", {{weapondata::Damage, "30"}}), Weapon("KNIFE"), Weapon("M16"),
            Weapon("GONE"), Weapon("PISTOL", {{weapondata::Reload, "900"}})}) +
    "ENDWEAPONDATA\n";

std::vector<weaponcompare::Difference> WholeDiff(const weapondata::WeaponDocument& document,
                                                 const std::string& fileText) {
    const auto older = weaponcompare::TableOfText(fileText);
    return weaponcompare::DiffTables(*older,
                                     weaponcompare::TableOfSavedRecords(document.WeaponLines()));
}

class ChangesAgainstFileFollow : public testing::TestWithParam<int> {};

TEST_P(ChangesAgainstFileFollow, EqualTheWholeDiffAfterEachEdit) {
    testsupport::TempDir dir;
    const std::string path = (dir.Path() / "weapon.dat").string();
    const std::string otherPath = (dir.Path() / "other.dat").string();
    testsupport::WriteBytes(path, testsupport::FollowedTableText(false));
    testsupport::WriteBytes(otherPath, testsupport::FollowedTableText(true));
    weapondata::WeaponDocument document;
    ASSERT_EQ(document.Load(path), weapondata::LoadOutcome::Loaded);
    weaponcompare::ChangesAgainstFile changes;
    ASSERT_TRUE(changes.SetFileText(FileText));
    document.AddListener([&changes](const weapondata::DocumentChange& change) {
        changes.Follow(change);
    });
    int made = 0;
    int compared = 0;
    for (const testsupport::DocumentEdit& edit : testsupport::FollowedEdits(path, otherPath)) {
        edit.apply(document);
        if (++made % GetParam() != 0)
            continue;
        const auto whole = weaponcompare::TableOfSavedRecords(document.WeaponLines());
        EXPECT_EQ(changes.TableRepeatsAnIdentifier(document.WeaponLines()), !whole.Repeats().empty())
            << "after " << edit.name;
        if (!whole.Repeats().empty())
            continue;
        ++compared;
        EXPECT_EQ(changes.Differences(document.WeaponLines()), WholeDiff(document, FileText))
            << "after " << edit.name;
    }
    EXPECT_GT(compared, 4) << "the table repeats an identifier after most edits";
    // The file changes under the table: every weapon is compared anew.
    const std::string newer = "# changed\n" + FileOf({Weapon("RIFLE"), Weapon("SNIPER")});
    ASSERT_TRUE(changes.SetFileText(newer));
    EXPECT_EQ(changes.Differences(document.WeaponLines()), WholeDiff(document, newer));
    EXPECT_FALSE(changes.SetFileText("<<<<<<< ours\n"));
    EXPECT_TRUE(changes.Differences(document.WeaponLines()).empty());
}

INSTANTIATE_TEST_SUITE_P(RefreshedAfter, ChangesAgainstFileFollow, testing::Values(1, 3));

} // namespace
