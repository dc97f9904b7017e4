#include "textorder.h"

#include <algorithm>

namespace weapondata {

const std::array<unsigned char, 256> CaseFolding = [] {
    std::array<unsigned char, 256> table{};
    for (int code = 0; code < 256; ++code) {
        const bool capital =
            (code >= 'A' && code <= 'Z') || (code >= 0xC0 && code <= 0xDE && code != 0xD7);
        table[static_cast<std::size_t>(code)] =
            static_cast<unsigned char>(capital ? code + 32 : code);
    }
    return table;
}();

bool FoldedLess(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return FoldedByte(x) < FoldedByte(y);
    });
}

bool TextOrderLess(std::string_view a, std::string_view b) {
    if (FoldedLess(a, b))
        return true;
    if (FoldedLess(b, a))
        return false;
    // Bytes as unsigned values: capitals, which come first in ASCII and
    // Latin-1, before small letters.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
}

bool ContainsFolded(std::string_view text, std::string_view part) {
    if (part.empty())
        return true;
    return std::search(text.begin(), text.end(), part.begin(), part.end(),
                       [](char x, char y) { return FoldedByte(x) == FoldedByte(y); }) != text.end();
}

} // namespace weapondata
