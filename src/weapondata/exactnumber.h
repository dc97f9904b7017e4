#pragma once

// Decimal numbers held exactly, for arithmetic on the texts of number fields:
// a value of "75.0" times 1.2 is 90 exactly, as the user expects, where a
// binary floating-point number would give 89.99999999999999.

#include <optional>
#include <string>
#include <string_view>

namespace weapondata {

// The number of digits a number may have: products of two such numbers and
// sums aligned to the longer fraction stay within 128 bits.
constexpr int MaxNumberDigits = 18;

// 128 bits, which GCC and Clang offer as an extension.
__extension__ typedef __int128 WideInteger;

// units × 10^-decimals.
struct ExactNumber {
    WideInteger units = 0;
    int decimals = 0;
};

// The number a text writes in the fields' decimal syntax: an optional "-",
// digits and at most one ".", at least one digit and at most MaxNumberDigits
// of them ("-1.0", "75", ".5", "3."). Nothing for any other text.
std::optional<ExactNumber> ParseExactNumber(std::string_view text);

ExactNumber Multiply(const ExactNumber& a, const ExactNumber& b);
ExactNumber Add(const ExactNumber& a, const ExactNumber& b);

// Whether the two are the same value, whatever their decimals.
bool SameValue(const ExactNumber& a, const ExactNumber& b);
// The order of the two by value, whatever their decimals: below 0 when a is
// the smaller, 0 for the same value, above 0 when a is the larger.
int CompareValues(const ExactNumber& a, const ExactNumber& b);

// The number with exactly `decimals` digits after the point, the last one
// rounded half away from zero (2.25 gives 2.3, -2.25 gives -2.3). With
// decimals 0 the point is written only when withPoint is set ("3."). At least
// one digit stands before the point, and zero has no sign. Nothing when the
// text would have more than MaxNumberDigits digits.
std::optional<std::string> FormatExactNumber(const ExactNumber& number, int decimals,
                                             bool withPoint = false);

// The order of two number texts by value, of any length: each an optional
// "-", digits and at most one ".", with at least one digit ("-1.0", "75",
// ".5", "3."). Below 0 when a is the smaller, 0 for the same value
// ("75" and "75.000", "0" and "-0.0"), above 0 when a is the larger.
int CompareNumberTexts(std::string_view a, std::string_view b);

} // namespace weapondata
