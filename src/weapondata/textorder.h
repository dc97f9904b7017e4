#pragma once

// The alphabetical order of texts without regard to case, in which the weapon
// selector lists identifiers and the grid sorts texts.

#include <array>
#include <string_view>

namespace weapondata {

// Each byte's small letter in Latin-1 (A to Z and the Latin-1 capitals); every
// other byte maps to itself.
extern const std::array<unsigned char, 256> CaseFolding;

inline unsigned char FoldedByte(char byte) {
    return CaseFolding[static_cast<unsigned char>(byte)];
}

// Whether a comes before b with letters compared without regard to case.
bool FoldedLess(std::string_view a, std::string_view b);

// The order itself: without regard to case, and texts that differ only in
// case in a fixed order, capitals first.
bool TextOrderLess(std::string_view a, std::string_view b);

// Whether the text contains the part, letters compared without regard to
// case; every text contains the empty part.
bool ContainsFolded(std::string_view text, std::string_view part);

} // namespace weapondata
