/*
 * Rebuilds a weapon record line from what the controls hold. Rebuilt walks RecordFields in order,
 * takes each field's current text with TokenView, and joins the texts its callback returns with
 * single blanks. RebuildRecord's callback picks a FieldValue for each field by kind from a
 * RecordEdit, while WithField's replaces a single field. Both end in EditedField, which dispatches
 * on the variant to the text, fire type or flags rule. FlagsValueOf reads a Flags text as a signed
 * 32-bit integer and returns its bit pattern.
 */
#include "recordedit.h"

#include "integerconversion.h"
#include "tokenizer.h"

#include <algorithm>

namespace weapondata {

namespace {

// A separator would split the field, a line break or NUL the line; other
// control characters are never meant in a value.
bool IsDroppedFromValue(char c) {
    // Bytes 0 to 31 and 127 are the control characters. The cast keeps bytes of 128 and up from
    // reading as negative where char is signed.
    const auto code = static_cast<unsigned char>(c);
    return code < 32 || code == 127 || IsSeparator(c);
}

std::string EditedText(std::string_view fieldText, std::string text) {
    // Unchanged text returns before any byte is dropped, so a field that already held such bytes
    // is written back byte for byte.
    if (text == fieldText)
        return text;
    std::erase_if(text, IsDroppedFromValue);
    // For example, typed text of two blanks erases to empty, so the field keeps its old text.
    return text.empty() ? std::string(fieldText) : text;
}

std::string EditedFlags(std::string_view fieldText, std::uint32_t boxes) {
    // The boxes supply only the known flag bits, and every other bit comes from the field's own
    // value. When the field cannot be read, only the boxes' bits are written.
    std::uint32_t value = boxes & KnownFlagBits;
    if (const std::optional<std::uint32_t> fieldValue = FlagsValueOf(fieldText))
        value |= *fieldValue & ~KnownFlagBits;
    // The cast writes a value with bit 31 set as a negative number, which is the form FlagsValueOf
    // reads back.
    return std::to_string(static_cast<std::int32_t>(value));
}

// Every field of the line, with field's own text from valueOf(field, text).
template <typename ValueOf> std::string Rebuilt(std::string_view line, ValueOf&& valueOf) {
    std::string rebuilt;
    rebuilt.reserve(line.size() + 16);
    for (const RecordField& field : RecordFields) {
        // Field 1 opens the line with no blank before it, so the fields come out joined by single
        // blanks whatever separators the line had.
        if (field.field != Identifier)
            rebuilt += ' ';
        // A field the line lacks gives TokenView an empty view, so the callback receives empty
        // text.
        rebuilt += valueOf(field, TokenView(line, field.field));
    }
    return rebuilt;
}

} // namespace

std::string EditedField(std::string_view fieldText, const FieldValue& value) {
    if (const auto* text = std::get_if<std::string>(&value))
        return EditedText(fieldText, *text);
    if (const auto* choice = std::get_if<FireTypeChosen>(&value))
        return std::string(choice->index == FireTypeIndexOf(fieldText)
                               ? fieldText
                               : FireTypeKeywordOf(choice->index));
    return EditedFlags(fieldText, std::get<FlagBoxes>(value).bits);
}

std::string RebuildRecord(std::string_view line, const RecordEdit& edit) {
    return Rebuilt(line, [&edit](const RecordField& field, std::string_view text) -> std::string {
        switch (field.kind) {
        case ValueKind::Identifier:
            return edit.identifier;
        case ValueKind::FireType:
            return EditedField(text, FireTypeChosen{edit.fireType});
        case ValueKind::Flags:
            // Without a changed box, the Flags text is copied as it stands, even if it cannot be
            // read.
            return edit.flagBits ? EditedField(text, FlagBoxes{*edit.flagBits}) : std::string(text);
        case ValueKind::Decimal:
        case ValueKind::Integer:
        case ValueKind::Name:
            break;
        }
        // texts is indexed by field number - 1, so Decimal, Integer and Name fields take their
        // edit box's text through the text rule.
        return EditedField(text, edit.texts[static_cast<std::size_t>(field.field - 1)]);
    });
}

std::string WithField(std::string_view line, Field edited, const FieldValue& value) {
    return Rebuilt(line, [&](const RecordField& field, std::string_view text) {
        return field.field == edited ? EditedField(text, value) : std::string(text);
    });
}

std::optional<std::uint32_t> FlagsValueOf(std::string_view flags) {
    // Reading as signed and casting keeps the bits: for example, "-1" gives all 32 bits set.
    const std::optional<std::int32_t> value = ToInt32(flags);
    if (!value)
        return std::nullopt;
    return static_cast<std::uint32_t>(*value);
}

} // namespace weapondata
