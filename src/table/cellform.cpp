/*
 * Tells a spreadsheet's error cells apart and converts between bare cells and the formula-text
 * form ="...". AppendCellText undoubles quotes into an output string and rolls back what it
 * appended when a quote is lone. ReadCellText avoids any copy when the text inside holds no quote,
 * so most cells come back as views into themselves.
 */
#include "cellform.h"

#include "csvwriter.h"

#include <algorithm>
#include <array>

namespace weapontable {

namespace {

constexpr std::array<std::string_view, 7> ErrorValues{
    "#NAME?", "#VALUE!", "#REF!", "#DIV/0!", "#N/A", "#NUM!", "#NULL!",
};

constexpr std::string_view ErrorNumberStart = "Err:";

constexpr std::string_view FormulaStart = "=\"";

// The text between =" and the closing quote of a cell of that shape.
std::string_view FormulaInside(std::string_view cell) {
    // The caller must have checked the shape, so the size is at least 3 and cannot underflow. The
    // call drops the leading =" and the trailing quote: ="75.0" gives 75.0.
    return cell.substr(FormulaStart.size(), cell.size() - FormulaStart.size() - 1);
}

} // namespace

bool IsSpreadsheetErrorValue(std::string_view cell) {
    // At least one digit and only digits: "Err:513" passes; "Err:" and "Err:5x" do not.
    if (cell.starts_with(ErrorNumberStart)) {
        const std::string_view number = cell.substr(ErrorNumberStart.size());
        return !number.empty() && std::all_of(number.begin(), number.end(),
                                              [](char c) { return c >= '0' && c <= '9'; });
    }
    return std::find(ErrorValues.begin(), ErrorValues.end(), cell) != ErrorValues.end();
}

bool HasFormulaTextShape(std::string_view cell) {
    // The size check keeps a bare =" from being read as its own closing quote. Example: =" fails,
    // while ="" passes with empty text.
    return cell.size() > FormulaStart.size() && cell.starts_with(FormulaStart) &&
           cell.back() == '"';
}

void AppendFormulaText(std::string& out, std::string_view text) {
    // AppendQuotedText doubles each quote, so a"b becomes ="a""b".
    out += '=';
    AppendQuotedText(out, text);
}

Unwrapped AppendCellText(std::string& out, std::string_view cell) {
    if (!HasFormulaTextShape(cell)) {
        out += cell;
        return Unwrapped::Bare;
    }
    // Kept so that a malformed cell leaves out as it was.
    const std::size_t start = out.size();
    std::string_view inside = FormulaInside(cell);
    while (!inside.empty()) {
        // On npos the substr appends the rest and the loop then ends.
        const std::size_t quote = inside.find('"');
        out += inside.substr(0, quote);
        if (quote == std::string_view::npos)
            break;
        // A quote at the end or followed by another byte is lone. Example: inside a"b the quote is
        // followed by b, so the cell is Malformed.
        if (quote + 1 >= inside.size() || inside[quote + 1] != '"') {
            out.resize(start);
            return Unwrapped::Malformed;
        }
        out += '"';
        // Skips both quotes of the doubled pair.
        inside.remove_prefix(quote + 2);
    }
    return Unwrapped::Formula;
}

CellText ReadCellText(std::string_view cell, std::string& room) {
    if (!HasFormulaTextShape(cell))
        return {Unwrapped::Bare, cell};
    // Most cells hold no quote to undouble.
    if (const std::string_view inside = FormulaInside(cell);
        inside.find('"') == std::string_view::npos)
        return {Unwrapped::Formula, inside};
    // The result views room, so it stays valid only until room changes.
    room.clear();
    const Unwrapped form = AppendCellText(room, cell);
    return {form, form == Unwrapped::Formula ? std::string_view(room) : std::string_view()};
}

} // namespace weapontable
