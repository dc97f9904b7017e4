#pragma once

// The one case folding of the editor and its tools: identifiers repeated up
// to case, the weapon selector's order, the grid's sort of texts and the
// filter's words all compare letters this way. A capital folds to its small
// letter: A to Z and the Latin-1 capitals (0xC0 to 0xDE but 0xD7, the
// multiplication sign); every other byte stays as it is.

#include <array>
#include <cstdint>
#include <string_view>

namespace weapondata {

// Each byte's folded form.
extern const std::array<unsigned char, 256> CaseFolding;

inline unsigned char FoldedByte(char byte) {
    return CaseFolding[static_cast<unsigned char>(byte)];
}

// Whether the texts are the same once folded.
bool EqualIgnoringCase(std::string_view a, std::string_view b);

// A hash that is the same for texts that EqualIgnoringCase finds equal, for
// tables that find identifiers that way.
std::uint32_t CaseFoldedHash(std::string_view text);

// Whether the text contains the part, letters compared without regard to
// case; every text contains the empty part.
bool ContainsFolded(std::string_view text, std::string_view part);

} // namespace weapondata
