#include "tablecheck.h"
#include "weaponrecord.h"

#include <gtest/gtest.h>
#include <ostream>

using namespace weaponcheck;

namespace weaponcheck {
// Readable findings in failure messages.
void PrintTo(const WeaponFinding& found, std::ostream* out) {
    *out << found.identifier << " " << found.finding.line << ": "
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

WeaponFinding Warning(const std::string& identifier, int line, weapondata::Field field,
                      const std::string& message) {
    return {identifier, {line, Severity::Warning, message, field}};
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
    std::vector<WeaponFinding> findings;
};

class TableCheck : public testing::TestWithParam<TableCase> {};

// Lines are counted in the file as a save writes it: after its three header
// lines.
TEST_P(TableCheck, FindsWhatTheCheckerAndTheIdentifierRuleFind) {
    EXPECT_EQ(CheckTable(GetParam().records), GetParam().findings);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, TableCheck,
    testing::Values(
        TableCase{"Clean", {Record("AK47"), Record("GUN_2"), Record("ABCDEFGHIJKLMN")}, {}},
        TableCase{"Empty", {}, {}},
        TableCase{
            "OneOfEachKind",
            {Record("AK47"), Record("ak47"), Record("KNIFE", "BURST"),
             Record("ZED", "MELEE", "abc"), Record("AK-47"), Record("ABCDEFGHIJKLMNO")},
            {Warning("ak47", 5, weapondata::Identifier,
                     "identifier 'ak47' differs only in case from 'AK47' on "
                     "line 4"),
             Warning("KNIFE", 6, weapondata::FireType,
                     "fire type 'BURST' is not one of MELEE, INSTANT_HIT, PROJECTILE, "
                     "AREA_EFFECT; the editor shows it as Melee and keeps it unless "
                     "another fire type is chosen"),
             Warning("ZED", 7, weapondata::Flags, FlagsAbc),
             Warning("AK-47", 8, weapondata::Identifier, Refused("AK-47")),
             Warning("ABCDEFGHIJKLMNO", 9, weapondata::Identifier, Refused("ABCDEFGHIJKLMNO"))}},
        // Small letters become capitals when typed, so they pass the rule.
        TableCase{"SmallLettersPass", {Record("gun_2")}, {}},
        TableCase{"TheRuleComesAfterTheLinesOtherFindings",
                  {Record("A.B", "MELEE", "abc")},
                  {Warning("A.B", 4, weapondata::Flags, FlagsAbc),
                   Warning("A.B", 4, weapondata::Identifier, Refused("A.B"))}},
        TableCase{"ALineOfOtherThan22FieldsIsAnErrorOnly",
                  {"A.B 1 2"},
                  {{"A.B", {4, Severity::Error, "record has 3 fields, expected 22"}}}}),
    [](const testing::TestParamInfo<TableCase>& info) { return std::string(info.param.name); });

} // namespace
