#include "valuerules.h"

#include "identifierrule.h"
#include "integerconversion.h"

#include <algorithm>
#include <array>

namespace weapondata {

namespace {

constexpr bool IsDigit(char32_t c) {
    return c >= '0' && c <= '9';
}

constexpr bool IsLetter(char32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

constexpr bool Typed(ValueKind kind, char32_t code) {
    switch (kind) {
    case ValueKind::Decimal:
        return IsDigit(code) || code == '-' || code == '.';
    case ValueKind::Integer:
    case ValueKind::Flags:
        return IsDigit(code);
    case ValueKind::Name:
        return IsDigit(code) || IsLetter(code) || code == '_';
    case ValueKind::Identifier:
    case ValueKind::FireType:
        break;
    }
    return false;
}

// Typed for every byte of a name, looked up rather than worked out: the
// checker asks for every character of a large file.
constexpr std::array<bool, 256> NameBytes = [] {
    std::array<bool, 256> bytes{};
    for (char32_t code = 0; code < 256; ++code)
        bytes[code] = Typed(ValueKind::Name, code);
    return bytes;
}();

bool IsName(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return NameBytes[static_cast<unsigned char>(c)];
    });
}

bool IsWholeNumber(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return Typed(ValueKind::Integer, static_cast<unsigned char>(c));
    });
}

bool IsDecimal(std::string_view text) {
    if (text.starts_with('-'))
        text.remove_prefix(1);
    // Digits and at most one point, in one walk.
    std::size_t digits = 0;
    std::size_t points = 0;
    for (const char c : text) {
        if (IsDigit(static_cast<unsigned char>(c)))
            ++digits;
        else if (c == '.')
            ++points;
        else
            return false;
    }
    return digits > 0 && points <= 1;
}

} // namespace

bool TypingAccepts(ValueKind kind, char32_t code) {
    return Typed(kind, code);
}

bool IsWellFormedValue(ValueKind kind, std::string_view text) {
    switch (kind) {
    case ValueKind::Decimal:
        return IsDecimal(text);
    case ValueKind::Integer:
        return IsWholeNumber(text);
    case ValueKind::Name:
        return IsName(text);
    case ValueKind::Identifier:
        return IsValidIdentifier(text);
    case ValueKind::FireType:
        return std::any_of(FireTypeChoices.begin(), FireTypeChoices.end(),
                           [text](const FireTypeChoice& choice) { return choice.keyword == text; });
    case ValueKind::Flags:
        return ToInt32(text).has_value();
    }
    return false;
}

std::string_view KindWords(ValueKind kind) {
    switch (kind) {
    case ValueKind::Decimal:
        return "decimal number";
    case ValueKind::Integer:
        return "whole number";
    case ValueKind::Name:
        return "name of letters, digits and _";
    case ValueKind::Identifier:
        return "identifier";
    case ValueKind::FireType:
        return "fire type";
    case ValueKind::Flags:
        return "flag bits";
    }
    return {};
}

std::string MalformedValueWarning(const RecordField& field, std::string_view text) {
    if (!IsTextField(field) || IsWellFormedValue(field.kind, text))
        return {};
    return NotWellFormedMessage(field, text);
}

std::string NotWellFormedMessage(const RecordField& field, std::string_view shown) {
    const std::string_view words = KindWords(field.kind);
    const bool vowel = std::string_view("aeiou").find(words.front()) != std::string_view::npos;
    return std::string(field.name) + " '" + std::string(shown) + "' is not " +
           (vowel ? "an " : "a ") + std::string(words);
}

} // namespace weapondata
