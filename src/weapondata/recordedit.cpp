#include "recordedit.h"

#include "integerconversion.h"
#include "tokenizer.h"

#include <algorithm>

namespace weapondata {

namespace {

// A separator would split the field, a line break or NUL the line; other
// control characters are never meant in a value.
bool IsDroppedFromValue(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code < 32 || code == 127 || IsSeparator(c);
}

std::string EditedText(std::string_view lineText, std::string text) {
    if (text == lineText)
        return text;
    std::erase_if(text, IsDroppedFromValue);
    return text.empty() ? std::string(lineText) : text;
}

std::string EditedFlags(std::string_view lineText, std::uint32_t boxes) {
    std::uint32_t value = boxes & KnownFlagBits;
    if (const std::optional<std::uint32_t> lineValue = FlagsValueOf(lineText))
        value |= *lineValue & ~KnownFlagBits;
    return std::to_string(static_cast<std::int32_t>(value));
}

} // namespace

std::string RebuildRecord(std::string_view line, const RecordEdit& edit) {
    std::string rebuilt;
    rebuilt.reserve(line.size() + 16);
    for (const RecordField& field : RecordFields) {
        const std::string_view lineText = TokenView(line, field.field);
        if (field.field != Identifier)
            rebuilt += ' ';
        switch (field.kind) {
        case ValueKind::Identifier:
            rebuilt += edit.identifier;
            break;
        case ValueKind::FireType:
            rebuilt += edit.fireType == FireTypeIndexOf(lineText)
                           ? lineText
                           : FireTypeKeywordOf(edit.fireType);
            break;
        case ValueKind::Decimal:
        case ValueKind::Integer:
        case ValueKind::Name:
            rebuilt += EditedText(lineText, edit.texts[static_cast<std::size_t>(field.field - 1)]);
            break;
        case ValueKind::Flags:
            rebuilt +=
                edit.flagBits ? EditedFlags(lineText, *edit.flagBits) : std::string(lineText);
            break;
        }
    }
    return rebuilt;
}

std::optional<std::uint32_t> FlagsValueOf(std::string_view flags) {
    const std::optional<std::int32_t> value = ToInt32(flags);
    if (!value)
        return std::nullopt;
    return static_cast<std::uint32_t>(*value);
}

} // namespace weapondata
