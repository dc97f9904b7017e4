#pragma once

// The rule for identifiers that the user types for a new or renamed weapon.
// Identifiers read from a file are taken as they stand.

#include <cstdint>
#include <string>
#include <string_view>

namespace weapondata {

constexpr std::size_t MaxIdentifierLength = 14;

// The rule below in plain words, as the user is told it.
constexpr std::string_view IdentifierRuleText =
    "An identifier has 1 to 14 characters: A to Z, 0 to 9 and _.";

// The letters a to z as A to Z, every other byte as it is, as a typed
// identifier is taken (its characters are ASCII by the rule below).
// Identifiers are compared without regard to case by casefolding.h.
constexpr char UpperCaseLetter(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The letters a to z become A to Z; every other byte stays as typed.
std::string UpperCaseIdentifier(std::string_view text);

// 1 to 14 characters, each a digit, a capital letter A to Z or "_".
bool IsValidIdentifier(std::string_view identifier);

// Whether Add and Rename would take the text as typed: valid once a to z are
// capitals.
bool AcceptsTypedIdentifier(std::string_view typed);

} // namespace weapondata
