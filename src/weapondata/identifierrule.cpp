#include "identifierrule.h"

#include <algorithm>

namespace weapondata {

namespace {

bool IsIdentifierCharacter(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == '_';
}

// The rule, each byte taken as read through `as`.
template <typename Reading> bool IsValidAs(std::string_view identifier, Reading as) {
    return !identifier.empty() && identifier.size() <= MaxIdentifierLength &&
           std::all_of(identifier.begin(), identifier.end(),
                       [as](char c) { return IsIdentifierCharacter(as(c)); });
}

} // namespace

std::string UpperCaseIdentifier(std::string_view text) {
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(), UpperCaseLetter);
    return upper;
}

bool IsValidIdentifier(std::string_view identifier) {
    return IsValidAs(identifier, [](char c) { return c; });
}

bool AcceptsTypedIdentifier(std::string_view typed) {
    // Without making the capitals: Check Errors asks this of every line.
    return IsValidAs(typed, UpperCaseLetter);
}

} // namespace weapondata
