/*
 * Turns a cell's text into a sort key, or into a number text, according to its field's kind, and
 * compares keys for the grid. Fields that do not sort by value and malformed values keep their
 * text, which is what lets SortsBefore put every number first in either direction.
 */
#include "cellorder.h"

#include "integerconversion.h"
#include "textorder.h"
#include "valuerules.h"

#include <charconv>

namespace weapondata {

CellSortKey SortKeyOf(const RecordField& field, std::string_view text) {
    CellSortKey key;
    key.text = text;
    if (!SortsByValue(field))
        return key;
    if (field.kind == ValueKind::Flags) {
        // A Flags cell that ToInt32 does not read stays text.
        if (const std::optional<std::int32_t> flags = ToInt32(text)) {
            key.isNumber = true;
            key.number = *flags;
        }
        return key;
    }
    if (!IsWellFormedValue(field.kind, text))
        return key;
    // Well-formed, so only digits, one point and a leading minus: what
    // from_chars reads whole.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), key.number,
                                              std::chars_format::fixed);
    // A leftover character or a range error leaves the cell as text.
    key.isNumber = error == std::errc() && end == text.data() + text.size();
    return key;
}

std::optional<std::string_view> NumberTextOf(const RecordField& field, std::string_view text,
                                             FlagsDigits& room) {
    if (!SortsByValue(field))
        return std::nullopt;
    if (field.kind == ValueKind::Flags) {
        const std::optional<std::int32_t> flags = ToInt32(text);
        if (!flags)
            return std::nullopt;
        // The 12 chars hold the longest int32, "-2147483648", which has 11.
        const auto [end, error] = std::to_chars(room.data(), room.data() + room.size(), *flags);
        return std::string_view(room.data(), static_cast<std::size_t>(end - room.data()));
    }
    if (!IsWellFormedValue(field.kind, text))
        return std::nullopt;
    return text;
}

bool SortsBefore(const CellSortKey& a, const CellSortKey& b, bool descending) {
    // For a number and a text, the number sorts first whatever the direction.
    if (a.isNumber != b.isNumber)
        return a.isNumber;
    if (a.isNumber)
        return descending ? b.number < a.number : a.number < b.number;
    return descending ? TextOrderLess(b.text, a.text) : TextOrderLess(a.text, b.text);
}

} // namespace weapondata
