/*
 * Cleans the editor's 22 values in place with SettleRecordValues before JoinRecordValues joins
 * them into a line, and builds a Flags value from bits with FlagsText.
 */
#include "recordvalues.h"

#include "tokenizer.h"

#include <algorithm>

namespace weapondata {

void SettleRecordValues(RecordValues& values, std::string_view currentLine) {
    // Fields before FireType are left as they are. A value emptied of separators takes the current
    // line's field, which is empty when the line lacks it.
    for (int field = FireType; field <= RecordFieldCount; ++field) {
        std::string& value = values[static_cast<std::size_t>(field - 1)];
        std::erase_if(value, IsSeparator);
        if (value.empty())
            value = GetToken(currentLine, field);
    }
}

std::string JoinRecordValues(const RecordValues& values) {
    std::string line;
    for (const std::string& value : values) {
        // Comparing addresses rather than text puts a blank before every value but the first, even
        // when two values are equal.
        if (&value != &values.front())
            line += ' ';
        line += value;
    }
    return line;
}

std::string FlagsText(std::uint32_t bits) {
    std::uint32_t known = 0;
    for (const FlagBit& flag : FlagBits)
        known |= static_cast<std::uint32_t>(flag.value);
    return std::to_string(bits & known);
}

} // namespace weapondata
