#include "textorder.h"

#include <algorithm>

namespace weapondata {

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

} // namespace weapondata
