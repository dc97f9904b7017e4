#include "tempdir.h"
#include "textrecords.h"
#include "weapondocument.h"

#include <gtest/gtest.h>

using namespace weapondata;

namespace {

const std::string Record = "AK47 INSTANT_HIT 75.0 1 1000 30 19 -1.0 -1.0 -1.0 -1.0 0.63 -0.04 "
                           "0.10 WEAPON_AK_body null 12 14 12 0 171 64";

// The records of a text are those WeaponDocument::Load keeps, and a text it
// refuses gives none.
TEST(LoadableRecords, AreTheRecordsTheDocumentLoads) {
    const std::vector<std::string> texts{
        "",
        "# comments only\r\n\r\nENDWEAPONDATA",
        "# x\r\n" + Record + "\r\n\r\n\t" + Record.substr(5) + " 1\nENDWEAPONDATA\r" + Record,
        Record + " \r\n",                               // 23 fields
        "# a\r\n" + Record + std::string("\0\r\nB", 4), // a NUL hides a line
        Record + std::string("\r\n\0\0", 4),            // NUL padding at the end
        "\xEF\xBB\xBF# mark\r\n" + Record,
    };
    testsupport::TempDir dir;
    for (const std::string& text : texts) {
        testsupport::WriteBytes(dir.File("t.dat"), text);
        WeaponDocument document;
        const LoadOutcome outcome = document.Load(dir.File("t.dat"));
        const auto records = LoadableRecords(text);
        ASSERT_EQ(records.has_value(), outcome == LoadOutcome::Loaded) << text;
        if (records) {
            EXPECT_EQ(std::vector<std::string>(records->begin(), records->end()),
                      document.WeaponLines().AsVector())
                << text;
        }
    }
}

} // namespace
