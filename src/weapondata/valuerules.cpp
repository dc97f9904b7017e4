#include "valuerules.h"

#include "identifierrule.h"
#include "integerconversion.h"

#include <algorithm>

namespace weapondata {

namespace {

constexpr bool IsDigit(char32_t c) {
    return c >= '0' && c <= '9';
}

constexpr bool IsLetter(char32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool AllTyped(ValueKind kind, std::string_view text) {
    return std::all_of(text.begin(), text.end(), [kind](char c) {
        return TypingAccepts(kind, static_cast<unsigned char>(c));
    });
}

bool IsDecimal(std::string_view text) {
    if (text.starts_with('-'))
        text.remove_prefix(1);
    const auto digits = std::count_if(text.begin(), text.end(), IsDigit);
    const auto points = std::count(text.begin(), text.end(), '.');
    return digits > 0 && points <= 1 && static_cast<std::size_t>(digits + points) == text.size();
}

} // namespace

bool TypingAccepts(ValueKind kind, char32_t code) {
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

bool IsWellFormedValue(ValueKind kind, std::string_view text) {
    switch (kind) {
    case ValueKind::Decimal:
        return IsDecimal(text);
    case ValueKind::Integer:
    case ValueKind::Name:
        return !text.empty() && AllTyped(kind, text);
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
