#include "tablecheck.h"
#include "weaponrecord.h"

#include <gtest/gtest.h>
#include <ostream>

using namespace weaponcheck;

namespace weaponcheck {
// Readable findings in failure messages.
void PrintTo(const WeaponFinding& found, std::ostream* out) {
    *out << "[" << found.index << "] " << found.identifier << " " << found.finding.line << ": "
         << static_cast<int>(found.finding.severity) << ": " << found.finding.message << " (field "
         << found.finding.field << ")";
}
} // namespace weaponcheck

namespace {

// A record line of the identifier with this fire type and Flags value.
std::string Record(const std::string& identifier, const std::string& fireType = "INSTANT_HIT",
                   const std::string& flags = "64") {
    return identifier + " " + fireType +
           " 75.0 1 1000 30 19 -1.0 -1.0 -1.0 -1.0 0.63 -0.04 0.10 WEAPON_AK_body null 12 14 12 "
           "0 171 " +
           flags;
}

// A warning about the weapon on the line at index, named in the file as line.
WeaponFinding Warning(int index, const std::string& identifier, int line, weapondata::Field field,
                      const std::string& message) {
    return {identifier, {line, Severity::Warning, message, field}, index};
}

std::string Refused(const std::string& identifier) {
    return "identifier '" + identifier +
           "' would be refused by Add and Rename. An identifier has 1 to 14 characters: A to Z, "
           "0 to 9 and _.";
}

const std::string FlagsAbc = "Flags value 'abc' is not a 32-bit integer (decimal, or hexadecimal "
                             "after $, x or 0x); the editor cannot show its flags and keeps it "
                             "unless a flag is changed";

struct TableCase {
    const char* name;
    weapondata::LineList records;
    // The line of each record in the file as loaded; 0 for one added or
    // changed since.
    std::vector<int> loaded;
    std::vector<WeaponFinding> findings;
};

class TableCheck : public testing::TestWithParam<TableCase> {};

// Lines are named as they were in the file as loaded, messages included.
TEST_P(TableCheck, FindsWhatTheCheckerAndTheIdentifierRuleFind) {
    const std::vector<int>& loaded = GetParam().loaded;
    EXPECT_EQ(
        CheckTable(GetParam().records,
                   [&loaded](int index) { return loaded.at(static_cast<std::size_t>(index)); }),
        GetParam().findings);
}

const std::string Differs = "identifier 'ak47' differs only in case from 'AK47'";
const std::string BurstWarning = "fire type 'BURST' is not one of MELEE, INSTANT_HIT, PROJECTILE, "
                                 "AREA_EFFECT; the editor shows it as Melee and keeps it unless "
                                 "another fire type is chosen";

INSTANTIATE_TEST_SUITE_P(
    Tables, TableCheck,
    testing::Values(
        TableCase{
            "Clean", {Record("AK47"), Record("GUN_2"), Record("ABCDEFGHIJKLMN")}, {2, 3, 4}, {}},
        TableCase{"Empty", {}, {}, {}},
        // Comments and empty lines of the file lie between its records.
        TableCase{
            "OneOfEachKind",
            {Record("AK47"), Record("ak47"), Record("KNIFE", "BURST"),
             Record("ZED", "MELEE", "abc"), Record("AK-47"), Record("ABCDEFGHIJKLMNO")},
            {3, 4, 7, 8, 9, 12},
            {Warning(1, "ak47", 4, weapondata::Identifier, Differs + " on line 3"),
             Warning(2, "KNIFE", 7, weapondata::FireType, BurstWarning),
             Warning(3, "ZED", 8, weapondata::Flags, FlagsAbc),
             Warning(4, "AK-47", 9, weapondata::Identifier, Refused("AK-47")),
             Warning(5, "ABCDEFGHIJKLMNO", 12, weapondata::Identifier, Refused("ABCDEFGHIJKLMNO"))}},
        // A weapon added or changed since the load has no line, and a
        // repeat of its identifier names none.
        TableCase{"ChangedWeaponsNameNoLine",
                  {Record("AK47"), Record("ak47"), Record("KNIFE", "BURST"), Record("ak47")},
                  {0, 5, 0, 9},
                  {Warning(1, "ak47", 5, weapondata::Identifier, Differs),
                   Warning(2, "KNIFE", 0, weapondata::FireType, BurstWarning),
                   Warning(3, "ak47", 9, weapondata::Identifier,
                           "identifier 'ak47' is already used on line 5")}},
        TableCase{"AnUntitledTableNamesNoLine",
                  {Record("AK47"), Record("ak47")},
                  {0, 0},
                  {Warning(1, "ak47", 0, weapondata::Identifier, Differs)}},
        // Small letters become capitals when typed, so they pass the rule.
        TableCase{"SmallLettersPass", {Record("gun_2")}, {1}, {}},
        TableCase{"TheRuleComesAfterTheLinesOtherFindings",
                  {Record("A.B", "MELEE", "abc")},
                  {4},
                  {Warning(0, "A.B", 4, weapondata::Flags, FlagsAbc),
                   Warning(0, "A.B", 4, weapondata::Identifier, Refused("A.B"))}},
        TableCase{"ALineOfOtherThan22FieldsIsAnErrorOnly",
                  {"A.B 1 2"},
                  {4},
                  {{"A.B", {4, Severity::Error, "record has 3 fields, expected 22"}, 0}}}),
    [](const testing::TestParamInfo<TableCase>& info) { return std::string(info.param.name); });

TEST(TableCheckWithoutLines, NamesNoLine) {
    EXPECT_EQ(CheckTable({Record("AK47"), Record("ak47")}),
              std::vector<WeaponFinding>{Warning(1, "ak47", 0, weapondata::Identifier, Differs)});
}

} // namespace
