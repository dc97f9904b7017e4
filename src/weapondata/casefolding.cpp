/*
 * A byte table, filled once at startup, folds Latin-1 capitals to small letters. Equality, search
 * and hashing all go through FoldedByte, so they agree on which texts are the same.
 */
#include "casefolding.h"

#include <algorithm>

namespace weapondata {

const std::array<unsigned char, 256> CaseFolding = [] {
    std::array<unsigned char, 256> table{};
    for (int code = 0; code < 256; ++code) {
        // 'A' is 65 and folds to 97, 'a', and 0xC0 folds to 0xE0. 0xD7 is left out, so it stays as
        // it is.
        const bool capital =
            (code >= 'A' && code <= 'Z') || (code >= 0xC0 && code <= 0xDE && code != 0xD7);
        table[static_cast<std::size_t>(code)] =
            static_cast<unsigned char>(capital ? code + 32 : code);
    }
    return table;
}();

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return FoldedByte(x) == FoldedByte(y); });
}

// Every byte is folded first, so texts that are equal up to case hash alike.
std::uint32_t CaseFoldedHash(std::string_view text) {
    // FNV-1a over the folded bytes.
    std::uint64_t wide = 14695981039346656037ull;
    for (const char c : text) {
        wide ^= FoldedByte(c);
        wide *= 1099511628211ull;
    }
    // The 64-bit FNV-1a state is cut to 32 bits by xoring its high half into its low half.
    return static_cast<std::uint32_t>(wide ^ (wide >> 32));
}

bool ContainsFolded(std::string_view text, std::string_view part) {
    if (part.empty())
        return true;
    return std::search(text.begin(), text.end(), part.begin(), part.end(),
                       [](char x, char y) { return FoldedByte(x) == FoldedByte(y); }) != text.end();
}

} // namespace weapondata
