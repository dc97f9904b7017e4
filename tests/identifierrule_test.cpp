#include "identifierrule.h"

#include <gtest/gtest.h>
#include <string>

using namespace weapondata;

namespace {

struct IdentifierCase {
    std::string text;
    bool valid;    // as it stands, as a file's identifier is taken
    bool accepted; // as typed for Add and Rename, a to z made capitals
};

void PrintTo(const IdentifierCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class IdentifierRule : public testing::TestWithParam<IdentifierCase> {};

TEST_P(IdentifierRule, OneToFourteenOfCapitalsDigitsAndUnderscore) {
    const IdentifierCase& c = GetParam();
    EXPECT_EQ(IsValidIdentifier(c.text), c.valid);
    EXPECT_EQ(AcceptsTypedIdentifier(c.text), c.accepted);
    // Typing is the rule applied to the capitals made of what was typed.
    EXPECT_EQ(AcceptsTypedIdentifier(c.text), IsValidIdentifier(UpperCaseIdentifier(c.text)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IdentifierRule,
    testing::Values(IdentifierCase{"W", true, true}, IdentifierCase{"ROCKET_2", true, true},
                    IdentifierCase{"_09AZ", true, true},
                    IdentifierCase{"ABCDEFGHIJKLMN", true, true},    // 14
                    IdentifierCase{"ABCDEFGHIJKLMNO", false, false}, // 15
                    IdentifierCase{"abcdefghijklmn", false, true},
                    IdentifierCase{"abcdefghijklmno", false, false},
                    IdentifierCase{"rocket_2", false, true}, IdentifierCase{"Gun", false, true},
                    IdentifierCase{"", false, false}, IdentifierCase{"A B", false, false},
                    IdentifierCase{"A-B", false, false}, IdentifierCase{"A\tB", false, false},
                    // Only ASCII letters have a case: Latin-1 letters stay refused.
                    IdentifierCase{"G\xDCN", false, false}, IdentifierCase{"g\xFCn", false, false},
                    IdentifierCase{std::string("A\0B", 3), false, false},
                    IdentifierCase{"@", false, false}, IdentifierCase{"[", false, false},
                    IdentifierCase{"`", false, false}, IdentifierCase{"{", false, false}));

} // namespace
