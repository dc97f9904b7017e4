/*
 * Checks the exact decimal numbers end to end. It covers which texts parse, how a parsed number is
 * written back with a chosen count of decimals, rounded half away from zero, and how sums,
 * products, equality and order come out the same however many decimals each side was written with.
 * Most write cases go through Rewritten, which parses then formats, so a refused parse and a
 * refused write both end as an empty string once value_or("") is applied.
 */
#include "exactnumber.h"

#include <gtest/gtest.h>

using namespace weapondata;

namespace {

// The text written for a parsed text, with the decimals given.
std::optional<std::string> Rewritten(std::string_view text, int decimals, bool point = false) {
    const std::optional<ExactNumber> number = ParseExactNumber(text);
    if (!number)
        return std::nullopt;
    // FormatExactNumber may refuse on its own as well, as when rounding leaves more digits than a
    // number holds.
    return FormatExactNumber(*number, decimals, point);
}

TEST(ExactNumber, ReadsTheFieldsDecimalSyntaxOnly) {
    // The limits: 18 digits parse and 19 do not; the only sign is a leading minus; a point needs a
    // digit on at least one side, so ".5" and "3." pass while "." and "-." fail; exponents, commas
    // and blanks are refused.
    const std::vector<std::pair<std::string_view, bool>> table{
        {"75.0", true},   {"-1.0", true}, {"0", true},    {".5", true},
        {"3.", true},     {"-.5", true},  {"007", true},  {"123456789012345678", true},
        {"", false},      {"-", false},   {".", false},   {"-.", false},
        {"1.2.3", false}, {"5,5", false}, {"+1", false},  {"1e5", false},
        {" 1", false},    {"1-", false},  {"--1", false}, {"1234567890123456789", false},
    };
    for (const auto& [text, number] : table)
        EXPECT_EQ(ParseExactNumber(text).has_value(), number) << text;
}

TEST(ExactNumber, WritesWithTheDecimalsAskedForRoundingHalfAwayFromZero) {
    struct Case {
        std::string_view text;
        int decimals;
        bool point;
        std::string written;
    };
    // Traced: 2.25 to one decimal drops a 5 and goes up to 2.3, and -2.25 goes to -2.3, away from
    // zero rather than toward plus. 99999999999999999.9 with no decimals carries into
    // 100000000000000000, still 18 digits, so it is written; 999999999999999999 with one decimal
    // would need 19 digits and gives nothing.
    const std::vector<Case> table{
        {"75.0", 1, false, "75.0"},
        {"2.25", 1, false, "2.3"},
        {"-2.25", 1, false, "-2.3"},
        {"2.24", 1, false, "2.2"},
        {"0.5", 0, false, "1"},
        {"-0.5", 0, false, "-1"},
        {"1.49", 0, false, "1"},
        {"-0.04", 1, false, "0.0"}, // rounded to zero, which has no sign
        {"-0.04", 2, false, "-0.04"},
        {".5", 1, false, "0.5"}, // a digit before the point
        {"3", 2, false, "3.00"},
        {"3", 0, true, "3."},
        {"-0.0", 1, false, "0.0"},
        {"007", 0, false, "7"},
        {"999999999999999999", 0, false, "999999999999999999"},
        {"99999999999999999.9", 0, false, "100000000000000000"},
        {"999999999999999999", 1, false, ""}, // 19 digits
    };
    for (const Case& c : table) {
        const std::optional<std::string> written = Rewritten(c.text, c.decimals, c.point);
        EXPECT_EQ(written.value_or(""), c.written) << c.text << " with " << c.decimals;
    }
}

TEST(ExactNumber, MultipliesAndAddsExactly) {
    struct Case {
        std::string_view a;
        char operation;
        std::string_view b;
        int decimals;
        std::string result;
    };
    // 75.0 × 1.2 is kept as exactly 90.00 and written as 90.0; 19 × 1.5 is 28.5, which rounds away
    // from zero to 29 and, for -19, to -29. The last product has 36 digits and cannot be written,
    // so nothing comes back.
    const std::vector<Case> table{
        {"75.0", '*', "1.2", 1, "90.0"}, // not 89.99999999999999
        {"0.1", '+', "0.2", 1, "0.3"},
        {"0.1", '+', "0.2", 17, "0.30000000000000000"},
        {"19", '*', "1.5", 0, "29"}, // 28.5 away from zero
        {"-19", '*', "1.5", 0, "-29"},
        {"30", '+', "-45.5", 1, "-15.5"},
        {"999999999999999999", '*', "999999999999999999", 0, ""}, // too many digits
    };
    for (const Case& c : table) {
        // Every operand in the table is a text that parses, which these dereferences rely on.
        const ExactNumber a = *ParseExactNumber(c.a);
        const ExactNumber b = *ParseExactNumber(c.b);
        const ExactNumber result = c.operation == '*' ? Multiply(a, b) : Add(a, b);
        EXPECT_EQ(FormatExactNumber(result, c.decimals).value_or(""), c.result)
            << c.a << c.operation << c.b;
    }
}

TEST(ExactNumber, TellsTheSameValueWhateverTheDecimals) {
    EXPECT_TRUE(SameValue(*ParseExactNumber("75"), *ParseExactNumber("75.000")));
    // Zero has no sign, so -0 and 0.0 are the same value.
    EXPECT_TRUE(SameValue(*ParseExactNumber("-0"), *ParseExactNumber("0.0")));
    EXPECT_FALSE(SameValue(*ParseExactNumber("75"), *ParseExactNumber("75.001")));
    EXPECT_FALSE(SameValue(*ParseExactNumber("-1"), *ParseExactNumber("1")));
}

TEST(ExactNumber, OrdersByValueWhateverTheDecimals) {
    const auto order = [](const char* a, const char* b) {
        return CompareValues(*ParseExactNumber(a), *ParseExactNumber(b));
    };
    // CompareValues answers -1, 0 or 1 as a three-way comparison of the values, not of the written
    // texts.
    EXPECT_EQ(order("75", "75.000"), 0);
    EXPECT_EQ(order("9.5", "10"), -1);
    EXPECT_EQ(order("-0.04", "-0.4"), 1);
    EXPECT_EQ(order("999999999999999999", "99999999999999999.9"), 1);
    // A one in the eighteenth decimal, the smallest step 18 digits allow after the point, still
    // orders above zero.
    EXPECT_EQ(order(".000000000000000001", "0"), 1);
}

} // namespace
