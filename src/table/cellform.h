#pragma once

// The two forms a cell of the CSV takes. Spreadsheets read a bare cell that
// looks like a number, a date, a truth value or a formula as one, and save it
// back changed ("75.0" becomes "75") or run it. What they take for a truth
// value depends on the language they are set to (a Danish one reads "Sand" as
// TRUE), and no list of words is ever complete. The formula-text form ="75.0"
// is a formula whose result is the text itself, in every language:
// spreadsheets show it and save it back as 75.0 and never take it for
// anything else.

#include <cstddef>
#include <string>
#include <string_view>

namespace weapontable {

// The longest text formula text can carry: spreadsheets refuse a string of
// 1023 characters or more in a formula (LibreOffice Calc shows Err:513).
// A table's character is one byte.
constexpr std::size_t LongestFormulaText = 1022;

// What a spreadsheet writes into its CSV for a cell whose value it could
// not compute or keep: "Err:" and a number (LibreOffice Calc), or one of
// #NAME?, #VALUE!, #REF!, #DIV/0!, #N/A, #NUM!, #NULL!.
bool IsSpreadsheetErrorValue(std::string_view cell);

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

// The text a cell stands for, as AppendCellText gives it: a view into the
// cell itself unless quotes are undoubled, which room then holds. Empty when
// Malformed.
struct CellText {
    Unwrapped form;
    std::string_view text;
};
CellText ReadCellText(std::string_view cell, std::string& room);

} // namespace weapontable
