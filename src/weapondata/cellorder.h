#pragma once

// The order in which the grid of all weapons sorts a column: number fields by
// value, with the texts that are not numbers after all numbers; every other
// field in the weapon selector's order.

#include "exactnumber.h"
#include "weaponrecord.h"

#include <array>
#include <optional>
#include <string_view>

namespace weapondata {

// Whether the grid sorts the field by value: decimal, whole-number and Flags
// fields.
constexpr bool SortsByValue(const RecordField& field) {
    return field.kind == ValueKind::Decimal || field.kind == ValueKind::Integer ||
           field.kind == ValueKind::Flags;
}

// What a cell is sorted by. The text is a view into the cell's line.
struct CellSortKey {
    bool isNumber = false;
    double number = 0;
    std::string_view text;
};

// The key of a cell of the field: its value when the field sorts by value and
// the text is a well-formed value of the field's kind (Flags as the editor
// reads them, "$400" too), else its text.
CellSortKey SortKeyOf(const RecordField& field, std::string_view text);

// Room for a Flags value written in decimal.
using FlagsDigits = std::array<char, 12>;

// The value of a cell of a field sorted by value, read as SortKeyOf reads it,
// as a number text of any length for comparisons that must not round (the
// filter's "Range=75.0", see CompareNumberTexts): the cell itself, or a
// Flags value in decimal, written into room. Nothing for a cell SortKeyOf
// takes as text and for a field not sorted by value.
std::optional<std::string_view> NumberTextOf(const RecordField& field, std::string_view text,
                                             FlagsDigits& room);

// Whether a sorts before b: numbers before texts in either direction; numbers
// by value and texts in the selector's order, both reversed when descending.
// False for keys that sort alike.
bool SortsBefore(const CellSortKey& a, const CellSortKey& b, bool descending);

} // namespace weapondata
