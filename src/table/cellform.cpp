#include "cellform.h"

#include "csvwriter.h"
#include "identifierrule.h"

#include <algorithm>
#include <array>

namespace weapontable {

namespace {

constexpr bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

constexpr bool IsWordStart(char c) {
    return IsAsciiLetter(c) || c == '_';
}

constexpr bool IsWordCharacter(char c) {
    return IsWordStart(c) || (c >= '0' && c <= '9');
}

// Words that spreadsheets read as TRUE or FALSE in any case, in English and
// in the languages they are most often set to; such a cell would come back
// as the spreadsheet's own spelling.
constexpr std::array<std::string_view, 12> TruthValues{
    "TRUE", "FALSE", "WAHR",      "FALSCH",     "VRAI", "FAUX",
    "VERO", "FALSO", "VERDADERO", "VERDADEIRO", "WAAR", "ONWAAR",
};

bool IsTruthValue(std::string_view word) {
    return std::any_of(TruthValues.begin(), TruthValues.end(), [word](std::string_view truth) {
        return truth.size() == word.size() &&
               std::equal(word.begin(), word.end(), truth.begin(),
                          [](char a, char b) { return weapondata::UpperCaseLetter(a) == b; });
    });
}

constexpr std::string_view FormulaStart = "=\"";

} // namespace

bool ReadsAsPlainText(std::string_view text) {
    if (text.empty())
        return true;
    if (!IsWordStart(text.front()) || !std::all_of(text.begin(), text.end(), IsWordCharacter))
        return false;
    return !IsTruthValue(text);
}

bool HasFormulaTextShape(std::string_view cell) {
    return cell.size() > FormulaStart.size() && cell.starts_with(FormulaStart) &&
           cell.back() == '"';
}

void AppendFormulaText(std::string& out, std::string_view text) {
    out += '=';
    AppendQuotedText(out, text);
}

Unwrapped AppendCellText(std::string& out, std::string_view cell) {
    if (!HasFormulaTextShape(cell)) {
        out += cell;
        return Unwrapped::Bare;
    }
    const std::size_t start = out.size();
    std::string_view inside =
        cell.substr(FormulaStart.size(), cell.size() - FormulaStart.size() - 1);
    while (!inside.empty()) {
        const std::size_t quote = inside.find('"');
        out += inside.substr(0, quote);
        if (quote == std::string_view::npos)
            break;
        if (quote + 1 >= inside.size() || inside[quote + 1] != '"') {
            out.resize(start);
            return Unwrapped::Malformed;
        }
        out += '"';
        inside.remove_prefix(quote + 2);
    }
    return Unwrapped::Formula;
}

} // namespace weapontable
