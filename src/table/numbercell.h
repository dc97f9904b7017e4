#pragma once

// A number field as a spreadsheet's number cell: a value, and a number
// format that shows how many decimals the field has. Spreadsheets hold a
// value as a binary floating-point number good for 15 significant digits, so
// only a number text in its plainest form comes back as it was.

#include <optional>
#include <string>
#include <string_view>

namespace weapontable {

// The significant digits a spreadsheet keeps of a number.
constexpr int SpreadsheetDigits = 15;

// The decimals a number cell's format must show to give text back exactly:
// text is an optional "-", a whole part without leading zeros, and an
// optional "." with at least one digit, at most SpreadsheetDigits digits
// from the first that is not zero, and not a negative zero; and
// NumberCellText gives the text back from the cell, as import reads it (not
// so for more than LongestNumberText characters). Nothing for any other text
// ("1e-3", "007", "+5", ".5", "-0.0", "5."), which stays text.
std::optional<int> NumberCellDecimals(std::string_view text);

// How many decimals a number format shows: decimals, fewer when the last
// ones are zeros and minDecimals allows ("0.##" has 2 and 0).
struct DecimalPlaces {
    int decimals = 0;
    int minDecimals = 0;
};

// The most digits a written value may have before and after its point.
constexpr std::size_t LongestNumberText = 64;

// A number cell's value as a file stores it (a decimal such as "82.5",
// "-4.0E-2", or "82.50000000000001" for a value computed in binary) written
// with the decimals of its format, the last one rounded half away from
// zero; with no format (nothing), as a spreadsheet's General format shows
// it: at most SpreadsheetDigits significant digits, no trailing zeros. Zero
// has no sign. Nothing when value is not a decimal or the text would be
// longer than LongestNumberText.
std::optional<std::string> NumberCellText(std::string_view value,
                                          std::optional<DecimalPlaces> places);

} // namespace weapontable
