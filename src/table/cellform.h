#pragma once

// The two forms a cell of the CSV takes. Spreadsheets read a bare cell that
// looks like a number, a date, a truth value or a formula as one, and save it
// back changed ("75.0" becomes "75") or run it. The formula-text form
// ="75.0" is a formula whose result is the text itself: spreadsheets show it
// and save it back as 75.0 and never take it for anything else.

#include <string>
#include <string_view>

namespace weapontable {

// A plain word: a letter or "_" followed by letters, digits and "_", and not
// a truth value. Only such a cell is safe to write bare. The empty text is
// plain too: an empty cell stays empty.
bool ReadsAsPlainText(std::string_view text);

// Spreadsheets drop the control characters U+0001 to U+001F from every cell,
// bare or formula text, when they read or write CSV.
constexpr bool SpreadsheetsDrop(char byte) {
    return byte > 0 && byte < 0x20;
}

// Starts with =" and ends with a further ", the shape import unwraps.
bool HasFormulaTextShape(std::string_view cell);

// Appends ="text" with each quote of text doubled.
void AppendFormulaText(std::string& out, std::string_view text);

enum class Unwrapped {
    Bare,      // not of the formula-text shape: the cell is its own text
    Formula,   // the text inside ="..." was appended
    Malformed, // the shape, but a quote inside is not doubled
};

// Appends the text a cell stands for: the cell itself when bare, the string
// of ="..." otherwise.
Unwrapped AppendCellText(std::string& out, std::string_view cell);

} // namespace weapontable
