#pragma once

// The order in which the grid of all weapons sorts a column: number fields by
// value, with the texts that are not numbers after all numbers; every other
// field in the weapon selector's order.

#include "exactnumber.h"
#include "weaponrecord.h"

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

// The exact value of a cell of a field sorted by value, read as SortKeyOf
// reads it, for comparisons that must not round (the filter's "Range=75.0");
// nothing for a cell SortKeyOf takes as text, for a field not sorted by value
// and for more digits than an exact number holds.
std::optional<ExactNumber> ExactValueOf(const RecordField& field, std::string_view text);

// Whether a sorts before b: numbers before texts in either direction; numbers
// by value and texts in the selector's order, both reversed when descending.
// False for keys that sort alike.
bool SortsBefore(const CellSortKey& a, const CellSortKey& b, bool descending);

} // namespace weapondata
