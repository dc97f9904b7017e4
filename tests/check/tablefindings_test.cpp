// Check Errors kept up to date edit by edit gives what a check of the whole
// table gives, after every kind of change and after several changes at once.

#include "documentedits.h"
#include "tablefindings.h"
#include "tempdir.h"

#include <gtest/gtest.h>

namespace {

using namespace weaponcheck;

// How often the list asks for the findings: after each edit, or after every
// third, so that several changes are followed before one refresh.
class TableFindingsFollow : public testing::TestWithParam<int> {};

TEST_P(TableFindingsFollow, EqualTheWholeTablesCheckAfterEachEdit) {
    testsupport::TempDir dir;
    const std::string path = (dir.Path() / "weapon.dat").string();
    const std::string otherPath = (dir.Path() / "other.dat").string();
    testsupport::WriteBytes(path, testsupport::FollowedTableText(true));
    testsupport::WriteBytes(otherPath, testsupport::FollowedTableText(false));
    weapondata::WeaponDocument document;
    ASSERT_EQ(document.Load(path), weapondata::LoadOutcome::Loaded);
    const LoadedLines loaded = [&document](int index) { return document.LoadedLine(index); };
    TableFindings findings(loaded);
    document.AddListener([&findings](const weapondata::DocumentChange& change) {
        findings.Follow(change);
    });
    ASSERT_EQ(findings.Findings(document.WeaponLines()),
              CheckTable(document.WeaponLines(), loaded));
    int made = 0;
    for (const testsupport::DocumentEdit& edit : testsupport::FollowedEdits(path, otherPath)) {
        edit.apply(document);
        if (++made % GetParam() != 0)
            continue;
        EXPECT_EQ(findings.Findings(document.WeaponLines()),
                  CheckTable(document.WeaponLines(), loaded))
            << "after " << edit.name;
    }
}

INSTANTIATE_TEST_SUITE_P(RefreshedAfter, TableFindingsFollow, testing::Values(1, 3));

} // namespace
