/*
 * Parses a filter query into terms of alternatives and tests record lines against them. The
 * constructor splits the query at separators into terms and each term at "|" into alternatives,
 * which Read turns into a Test with a field, folded text or a number. Any alternative it cannot
 * read is recorded as a FilterProblem instead. Accepts builds one LineView per line, folding it
 * once into a thread-local buffer and locating its cells. A line passes when every term has at
 * least one alternative that Passes.
 */
#include "rowfilter.h"

#include "cellorder.h"
#include "exactnumber.h"
#include "casefolding.h"
#include "textorder.h"
#include "tokenizer.h"
#include "valuerules.h"

#include <algorithm>
#include <array>
#include <optional>

namespace weapondata {

const std::string_view RowFilterSyntax =
    "Words in any cell, in any case: ak shotgun\n"
    "A field's text: FireType:MELEE\n"
    "A field's value: Damage>100  Reload<=1200  Range=75.0  (also < and >=)\n"
    "Any one of several: SAWNOFF|SPAS12|AA12\n"
    "Terms joined by blanks are all required: FireType:MELEE Damage>=50";

namespace {

using Test = RowFilter::Test;

std::string Folded(std::string_view text) {
    std::string folded(text);
    for (char& byte : folded)
        byte = static_cast<char>(FoldedByte(byte));
    return folded;
}

// Names compare without regard to case, and the first matching RecordFields entry wins; nullptr
// for none.
const RecordField* FieldNamed(std::string_view name) {
    for (const RecordField& field : RecordFields) {
        if (EqualIgnoringCase(field.name, name))
            return &field;
    }
    return nullptr;
}

// The field tests by their signs; the longer signs first, so that "<="
// is not read as "<" and a value "=...".
struct Sign {
    std::string_view text;
    Test test;
};
// find_if takes the first sign that the text from the found character starts with, so the order
// decides: "Damage>=50" matches ">=" and leaves the value "50".
constexpr std::array<Sign, 6> Signs{{
    {"<=", Test::LessOrEqual},
    {">=", Test::GreaterOrEqual},
    {"<", Test::Less},
    {">", Test::Greater},
    {"=", Test::Equals},
    {":", Test::Contains},
}};

bool IsComparison(Test test) {
    return test == Test::Less || test == Test::LessOrEqual || test == Test::Greater ||
           test == Test::GreaterOrEqual;
}

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// One alternative as typed; the reason it cannot be read, when it cannot.
std::optional<RowFilter::Alternative> Read(std::string_view typed, std::string& reason) {
    RowFilter::Alternative alternative;
    // The first of ':', '<', '>' or '=' splits the name from the rest. With none, the whole typed
    // text becomes a Word test on its folded form, e.g. "SPAS12" becomes "spas12".
    const std::size_t at = typed.find_first_of(":<>=");
    if (at == std::string_view::npos) {
        alternative.text = Folded(typed);
        return alternative;
    }
    const std::string_view name = typed.substr(0, at);
    // The search always finds a sign, because the byte at `at` is ':', '<', '>' or '=', each of
    // which is a one-byte entry of Signs.
    const Sign& sign = *std::find_if(Signs.begin(), Signs.end(), [&](const Sign& candidate) {
        return typed.substr(at).starts_with(candidate.text);
    });
    const std::string_view value = typed.substr(at + sign.text.size());
    if (name.empty()) {
        reason = "no field name before " + Quoted(sign.text);
        return std::nullopt;
    }
    const RecordField* field = FieldNamed(name);
    if (!field) {
        reason = "no field is named " + Quoted(name);
        return std::nullopt;
    }
    const bool byValue = SortsByValue(*field);
    if (value.empty()) {
        // The message names a number for comparisons and for number fields: "Damage<" gives "no
        // number after '<'".
        reason = std::string(IsComparison(sign.test) || byValue ? "no number" : "no text") +
                 " after " + Quoted(sign.text);
        return std::nullopt;
    }
    alternative.test = sign.test;
    alternative.field = field->field;
    alternative.text = Folded(value);
    // Contains keeps folded text on any field, number fields included, and matches part of the
    // cell.
    if (sign.test == Test::Contains)
        return alternative;
    // A field that does not sort by value takes only Equals, compared as whole folded text;
    // comparisons on it are refused.
    if (!byValue) {
        if (sign.test == Test::Equals)
            return alternative;
        reason = std::string(field->name) + " is not a number field";
        return std::nullopt;
    }
    // Numbers of any length, as sort takes them.
    if (!IsWellFormedValue(ValueKind::Decimal, value)) {
        reason = Quoted(value) + " is not a number";
        return std::nullopt;
    }
    // A number alternative keeps the typed value unfolded in number and clears text, so equal
    // numbers also compare equal in operator==.
    alternative.text.clear();
    alternative.number = value;
    alternative.byValue = true;
    return alternative;
}

// A line as the tests read it: its cells, and the line with every letter
// folded to a small one, in which a cell has the place it has in the line.
// Folded once per line, a word is found by a plain search.
class LineView {
public:
    LineView(std::string_view line, std::string& buffer)
        : line_(line) {
        // The folded copy has the line's length byte for byte, so a cell's offset in the line is
        // its offset in the folded text.
        buffer.resize(line.size());
        std::transform(line.begin(), line.end(), buffer.begin(),
                       [](char byte) { return static_cast<char>(FoldedByte(byte)); });
        folded_ = buffer;
        int field = 0;
        ForEachToken(line, [this, &field](std::string_view cell) {
            // Cells past RecordFieldCount are ignored, and fields the line lacks stay empty views.
            if (field < RecordFieldCount)
                cells_[static_cast<std::size_t>(field)] = cell;
            ++field;
        });
    }

    std::string_view Folded() const { return folded_; }
    std::string_view Cell(Field field) const { return cells_[static_cast<std::size_t>(field - 1)]; }
    std::string_view FoldedCell(Field field) const {
        const std::string_view cell = Cell(field);
        if (cell.empty())
            return {};
        // The offset is taken from the line's start: a cell at byte 10 of length 3 maps to folded
        // bytes 10 to 12.
        return folded_.substr(static_cast<std::size_t>(cell.data() - line_.data()), cell.size());
    }

private:
    std::string_view line_;
    std::string_view folded_;
    std::array<std::string_view, RecordFieldCount> cells_{};
};

bool Passes(const RowFilter::Alternative& alternative, const LineView& line) {
    if (alternative.test == Test::Word)
        return line.Folded().find(alternative.text) != std::string_view::npos;
    if (alternative.test == Test::Contains)
        return line.FoldedCell(alternative.field).find(alternative.text) != std::string_view::npos;
    if (!alternative.byValue)
        return line.FoldedCell(alternative.field) == alternative.text;
    FlagsDigits room;
    const std::optional<std::string_view> value =
        NumberTextOf(FieldInfo(alternative.field), line.Cell(alternative.field), room);
    // A cell that NumberTextOf cannot read as a number fails every number test.
    if (!value)
        return false;
    // The sign of order puts the cell against the typed number: a cell of 75.0 and a typed 75 give
    // 0, so "Range=75" keeps the line.
    const int order = CompareNumberTexts(*value, alternative.number);
    switch (alternative.test) {
    case Test::Equals:
        return order == 0;
    case Test::Less:
        return order < 0;
    case Test::LessOrEqual:
        return order <= 0;
    case Test::Greater:
        return order > 0;
    case Test::GreaterOrEqual:
        return order >= 0;
    case Test::Word:
    case Test::Contains:
        break;
    }
    return false;
}

} // namespace

bool RowFilter::Alternative::operator==(const Alternative& other) const {
    // Numbers compare by value, so "Range=75" and "Range=75.0" make equal alternatives and so
    // equal filters.
    return test == other.test && field == other.field && text == other.text &&
           byValue == other.byValue && (!byValue || CompareNumberTexts(number, other.number) == 0);
}

RowFilter::RowFilter(std::string_view query) {
    std::size_t start = 0;
    // Runs of separators are skipped, and each run of other bytes is one term.
    while (start < query.size()) {
        if (IsSeparator(query[start])) {
            ++start;
            continue;
        }
        std::size_t end = start;
        while (end < query.size() && !IsSeparator(query[end]))
            ++end;
        // The term's alternatives, each between "|" signs.
        Term term;
        // The test from <= end lets the last alternative run up to end. bar is clamped to end so
        // that a '|' in a later term is not taken.
        for (std::size_t from = start; from <= end;) {
            const std::size_t bar = std::min(query.find('|', from), end);
            const std::string_view typed = query.substr(from, bar - from);
            std::string reason;
            if (typed.empty()) {
                // Marked by the "|" that stands alone.
                const std::size_t sign = from > start ? from - 1 : from;
                problems_.push_back({sign, 1, "|", "nothing before or after '|'"});
            } else if (std::optional<Alternative> alternative = Read(typed, reason)) {
                term.push_back(std::move(*alternative));
            } else {
                problems_.push_back({from, typed.size(), std::string(typed), reason});
            }
            from = bar + 1;
        }
        // A term whose alternatives all failed is dropped, so it keeps every line.
        if (!term.empty())
            terms_.push_back(std::move(term));
        start = end;
    }
}

bool RowFilter::Accepts(std::string_view text) const {
    // No terms, as from an empty or all-blank query, keeps every line without folding it.
    if (terms_.empty())
        return true;
    // Lines are filtered by the thousand: their folded copies share one
    // buffer.
    thread_local std::string buffer;
    // line holds views into buffer, which is used only during this call; thread_local keeps calls
    // on different threads apart.
    const LineView line(text, buffer);
    // all_of over the terms with any_of within each: every term needs at least one passing
    // alternative.
    return std::all_of(terms_.begin(), terms_.end(), [&line](const Term& term) {
        return std::any_of(term.begin(), term.end(), [&line](const Alternative& alternative) {
            return Passes(alternative, line);
        });
    });
}

} // namespace weapondata
