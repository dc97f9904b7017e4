// The value syntax: which texts are values of their kind, and why the others
// are not, in the words a box that does not write one shows.

#include "valuerules.h"

#include <gtest/gtest.h>

namespace {

using weapondata::ValueKind;

struct SyntaxCase {
    ValueKind kind;
    std::string text;
    std::string problem; // empty for a value of the kind
};

void PrintTo(const SyntaxCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

TEST(ValueSyntax, NamesWhyATextIsNoValueOfItsKind) {
    const std::vector<SyntaxCase> table{
        // decimal: "-", digits, at most one ".", an exponent as files write one
        {ValueKind::Decimal, "75.0", ""},
        {ValueKind::Decimal, "-1.0", ""},
        {ValueKind::Decimal, ".5", ""},
        {ValueKind::Decimal, "5.", ""},
        {ValueKind::Decimal, "007.50", ""},
        {ValueKind::Decimal, "1e-3", ""},
        {ValueKind::Decimal, "-2.5E+10", ""},
        {ValueKind::Decimal, "7e4", ""},
        {ValueKind::Decimal, "50.0.5.5", "it has more than one decimal point"},
        {ValueKind::Decimal, "1..2", "it has more than one decimal point"},
        {ValueKind::Decimal, "-", "it has no digit"},
        {ValueKind::Decimal, ".", "it has no digit"},
        {ValueKind::Decimal, "-.", "it has no digit"},
        {ValueKind::Decimal, "", "it is empty"},
        {ValueKind::Decimal, "1-2", "it has a minus sign inside the number"},
        {ValueKind::Decimal, "5-", "it has a minus sign inside the number"},
        {ValueKind::Decimal, "--5", "it has a minus sign inside the number"},
        {ValueKind::Decimal, "3-4", "it has a minus sign inside the number"},
        {ValueKind::Decimal, "+5", "it has a plus sign, which only an exponent may have"},
        {ValueKind::Decimal, "5,5", "it has ',', which no number has"},
        {ValueKind::Decimal, "e-3", "it has no digit before its exponent"},
        {ValueKind::Decimal, "1e", "it has no digit in its exponent"},
        {ValueKind::Decimal, "7e-", "it has no digit in its exponent"},
        {ValueKind::Decimal, "1e2.5", "it has a decimal point in its exponent"},
        {ValueKind::Decimal, "1e2e3", "it has more than one exponent"},
        {ValueKind::Decimal, "1e-3-", "it has a sign inside its exponent"},
        {ValueKind::Decimal, "1.5\t", "it has a control character, which no number has"},
        // whole number: digits, leading zeros as files write them
        {ValueKind::Integer, "19", ""},
        {ValueKind::Integer, "007", ""},
        {ValueKind::Integer, "-5", "a whole number has no minus sign"},
        {ValueKind::Integer, "1.5", "a whole number has no decimal point"},
        {ValueKind::Integer, "1e3", "it has 'e', which is no digit"},
        {ValueKind::Integer, "", "it is empty"},
        // name: letters, digits and _
        {ValueKind::Name, "WEAPON_AK_body", ""},
        {ValueKind::Name, "n-u-l-l", "it has '-', which is not a letter, a digit or _"},
        {ValueKind::Name, "", "it is empty"},
        // the kinds chosen or asked for otherwise
        {ValueKind::Flags, "1061", ""},
        {ValueKind::Flags, "4294967296",
         "it is not a whole number the editor reads as 32 flag bits"},
        {ValueKind::FireType, "MELEE", ""},
        {ValueKind::FireType, "melee",
         "it is not one of MELEE, INSTANT_HIT, PROJECTILE, AREA_EFFECT"},
        {ValueKind::Identifier, "AK_47", ""},
        {ValueKind::Identifier, "AK-47",
         "it is not 1 to 14 of the letters A to Z, the digits and _"},
    };
    for (const SyntaxCase& c : table) {
        SCOPED_TRACE(testing::PrintToString(c));
        EXPECT_EQ(weapondata::ValueSyntaxProblem(c.kind, c.text), c.problem);
        // The judgement every tool asks agrees with the reason.
        EXPECT_EQ(weapondata::IsWellFormedValue(c.kind, c.text), c.problem.empty());
    }
}

} // namespace
