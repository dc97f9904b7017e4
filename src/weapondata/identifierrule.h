#pragma once

// The rule for identifiers that the user types for a new or renamed weapon.
// Identifiers read from a file are taken as they stand.

#include <string>
#include <string_view>

namespace weapondata {

constexpr std::size_t MaxIdentifierLength = 14;

// The letters a to z become A to Z; every other byte stays as typed.
std::string UpperCaseIdentifier(std::string_view text);

// 1 to 14 characters, each a digit, a capital letter A to Z or "_".
bool IsValidIdentifier(std::string_view identifier);

// ASCII letters compared without regard to case; used to tell whether an
// identifier is already taken.
bool SameIdentifierIgnoringCase(std::string_view a, std::string_view b);

} // namespace weapondata
