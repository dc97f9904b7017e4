/*
 * Checks which texts StrToInt takes and which it refuses. Decimal takes an optional sign;
 * hexadecimal follows 0x, 0X, $, x or X with no sign and is read as a 32-bit pattern, so $FFFFFFFF
 * is -1 and 0x80000000 is INT32_MIN, while decimal 2147483648 overflows. Leading zeros add
 * nothing, even past eight hex digits.
 */
#include "integerconversion.h"

#include <gtest/gtest.h>

using namespace weapondata;

namespace {

struct GoodCase {
    std::string text;
    std::int32_t value;
};

class StrToIntAccepts : public testing::TestWithParam<GoodCase> {};

TEST_P(StrToIntAccepts, Value) {
    EXPECT_EQ(StrToInt(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StrToIntAccepts,
    testing::Values(GoodCase{"0", 0}, GoodCase{"64", 64}, GoodCase{"+64", 64}, GoodCase{"-1", -1},
                    GoodCase{"0064", 64}, GoodCase{"2047", 2047},
                    GoodCase{"2147483647", 2147483647}, GoodCase{"-2147483648", INT32_MIN},
                    GoodCase{"-0", 0}, GoodCase{"0x40", 64}, GoodCase{"0X40", 64},
                    GoodCase{"$40", 64}, GoodCase{"x40", 64}, GoodCase{"X7ff", 2047},
                    GoodCase{"$FFFFFFFF", -1}, GoodCase{"$ffffffff", -1},
                    GoodCase{"0x80000000", INT32_MIN}, GoodCase{"$000000000040", 64}));

class StrToIntRefuses : public testing::TestWithParam<std::string> {};

TEST_P(StrToIntRefuses, WithTheTextInTheMessage) {
    try {
        StrToInt(GetParam());
        ADD_FAILURE() << "accepted " << GetParam();
    } catch (const ConversionError& error) {
        // The message quotes the refused text exactly as given.
        EXPECT_EQ(std::string(error.what()), "'" + GetParam() + "' is not a valid integer value");
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, StrToIntRefuses,
                         testing::Values("", "abc", "-", "+", "$", "0x", "x", "12a", " 12", "12 ",
                                         "2147483648", "-2147483649", "99999999999999999999",
                                         "$100000000", "-$40", "+0x40", "-x1", "0x-1", "1.0", "1e3",
                                         "--1", "\xE9"));

TEST(StrToIntRefuses, ANulByteInsideTheDigits) {
    // The length 2 keeps the NUL in the view: the whole view is checked, not only the digits
    // before the NUL.
    EXPECT_THROW(StrToInt(std::string_view("1\0", 2)), ConversionError);
}

} // namespace
