// Which number texts a number cell gives back as they are, and how a number
// cell's stored value is written with its format's decimals.

#include "numbercell.h"

#include <gtest/gtest.h>

using namespace weapontable;

namespace {

// A text and the decimals a number cell shows for it, or nullopt when a number cell would not give
// the text back as it is.
struct DecimalsCase {
    const char* text;
    std::optional<int> decimals;
};

class NumberCellDecimalsOf : public testing::TestWithParam<DecimalsCase> {};

TEST_P(NumberCellDecimalsOf, Text) {
    EXPECT_EQ(NumberCellDecimals(GetParam().text), GetParam().decimals) << GetParam().text;
}

// Accepted texts have at most 15 significant digits: "123456789012345" passes while the 16-digit
// one fails, and "0.000123456789012345" passes with 18 decimals because its leading zeros are not
// significant. Refused are leading zeros, a plus sign, a missing digit on either side of the
// point, negative zero, exponents, separators and blanks, since a number cell would show each of
// these differently.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberCellDecimalsOf,
    testing::Values(DecimalsCase{"75.0", 1}, DecimalsCase{"0.10", 2}, DecimalsCase{"2000", 0},
                    DecimalsCase{"-1.0", 1}, DecimalsCase{"-0.04", 2}, DecimalsCase{"0", 0},
                    DecimalsCase{"0.000", 3}, DecimalsCase{"123456789012345", 0},
                    DecimalsCase{"1234567890.12345", 5}, DecimalsCase{"0.000123456789012345", 18},
                    // What a number cell would not give back.
                    DecimalsCase{"1234567890123456", std::nullopt},
                    DecimalsCase{"1.234567890123456", std::nullopt},
                    DecimalsCase{"1e-3", std::nullopt}, DecimalsCase{"007", std::nullopt},
                    DecimalsCase{"00", std::nullopt}, DecimalsCase{"+5", std::nullopt},
                    DecimalsCase{".5", std::nullopt}, DecimalsCase{"5.", std::nullopt},
                    DecimalsCase{"-0.0", std::nullopt}, DecimalsCase{"-0", std::nullopt},
                    DecimalsCase{"-", std::nullopt}, DecimalsCase{"", std::nullopt},
                    DecimalsCase{"1,5", std::nullopt}, DecimalsCase{"0x10", std::nullopt},
                    DecimalsCase{"$40", std::nullopt}, DecimalsCase{"1.2.3", std::nullopt},
                    DecimalsCase{"TRUE", std::nullopt}, DecimalsCase{" 1", std::nullopt}));

// value is the stored value as a file holds it, places the cell's format, and text what the field
// becomes, or nullopt when no field can be written.
struct TextCase {
    const char* value;
    std::optional<DecimalPlaces> places;
    std::optional<std::string> text;
};

class NumberCellTextOf : public testing::TestWithParam<TextCase> {};

TEST_P(NumberCellTextOf, StoredValue) {
    EXPECT_EQ(NumberCellText(GetParam().value, GetParam().places), GetParam().text)
        << GetParam().value;
}

// No format: the value is shown rounded to 15 significant digits with trailing zeros dropped.
constexpr std::optional<DecimalPlaces> General = std::nullopt;

// The first member is the most decimals and the second the fewest, so a fixed format sets both to
// the same count.
DecimalPlaces Fixed(int decimals) {
    return {decimals, decimals};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NumberCellTextOf,
    testing::Values(
        TextCase{"75", Fixed(1), "75.0"}, TextCase{"0.1", Fixed(2), "0.10"},
        TextCase{"2000", Fixed(0), "2000"}, TextCase{"-1", Fixed(1), "-1.0"},
        TextCase{"-0.04", Fixed(2), "-0.04"},
        // Computed in binary, stored with 17 digits.
        TextCase{"82.500000000000014", Fixed(1), "82.5"},
        TextCase{"82.50000000000001", General, "82.5"},
        TextCase{"165.00000000000003", Fixed(0), "165"},
        TextCase{"0.30000000000000004", General, "0.3"},
        // Half away from zero, as spreadsheets show it.
        TextCase{"0.125", Fixed(2), "0.13"}, TextCase{"-0.125", Fixed(2), "-0.13"},
        TextCase{"9.95", Fixed(1), "10.0"}, TextCase{"999.5", Fixed(0), "1000"},
        TextCase{"0.4", Fixed(0), "0"}, TextCase{"0.5", Fixed(0), "1"},
        TextCase{"0.004", Fixed(2), "0.00"}, TextCase{"-0.004", Fixed(2), "0.00"},
        TextCase{"-0", General, "0"}, TextCase{"0", Fixed(3), "0.000"},
        // The exponent forms a file may store.
        TextCase{"-4.0E-2", Fixed(2), "-0.04"}, TextCase{"1.5e3", Fixed(1), "1500.0"},
        TextCase{"1E+2", General, "100"}, TextCase{"1e-7", General, "0.0000001"},
        // "0.##": at most two decimals, no trailing zeros.
        TextCase{"1.5", DecimalPlaces{2, 0}, "1.5"}, TextCase{"1", DecimalPlaces{2, 0}, "1"},
        TextCase{"1.257", DecimalPlaces{2, 1}, "1.26"},
        TextCase{"1.2", DecimalPlaces{3, 2}, "1.20"},
        TextCase{"123456789012345678", General, "123456789012345678"},
        TextCase{"1234.56789012345678", General, "1234.56789012346"},
        // No number, or one too long to be a field.
        TextCase{"", General, std::nullopt}, TextCase{"abc", Fixed(1), std::nullopt},
        TextCase{"1e", General, std::nullopt}, TextCase{"1e999999999", General, std::nullopt},
        TextCase{"1e400", Fixed(0), std::nullopt}, TextCase{"1", Fixed(1000), std::nullopt},
        TextCase{"0.0000000000000000000000000000000000000000000000000000000000000001", Fixed(64),
                 std::nullopt},
        TextCase{"0.000000000000000000000000000000000000000000000000000000000001", Fixed(60),
                 "0.000000000000000000000000000000000000000000000000000000000001"},
        TextCase{"1..2", General, std::nullopt}, TextCase{"--1", General, std::nullopt}));

// A number cell gives back every text it was written for, in any form the
// value may be stored in.
TEST(NumberCell, GivesBackWhatItWasWrittenFor) {
    // Texts that number cells accept, including the 15-digit limits, each checked in the forms a
    // file may store its value in.
    for (const char* text : {"75.0", "0.10", "2000", "-1.0", "-0.04", "0.63", "171", "64",
                             "123456789012345", "99999.9999999999", "0.000000000000001"}) {
        // A text must first be accepted before its decimals can make the format.
        const std::optional<int> decimals = NumberCellDecimals(text);
        ASSERT_TRUE(decimals) << text;
        EXPECT_EQ(NumberCellText(text, Fixed(*decimals)), text);
        char stored[64];
        // %.17g can show the binary error of the double, such as trailing digits past the 15th,
        // which the fixed format must round away.
        std::snprintf(stored, sizeof stored, "%.17g", std::strtod(text, nullptr));
        EXPECT_EQ(NumberCellText(stored, Fixed(*decimals)), text) << stored;
        // %.15g is the shorter form a spreadsheet may also store; it too must give the text back.
        std::snprintf(stored, sizeof stored, "%.15g", std::strtod(text, nullptr));
        EXPECT_EQ(NumberCellText(stored, Fixed(*decimals)), text) << stored;
    }
}

} // namespace
