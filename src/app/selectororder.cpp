#include "selectororder.h"

#include "bytetext.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace {

// Each byte's small letter in Latin-1; every other byte maps to itself.
const std::array<unsigned char, 256> CaseFolding = [] {
    std::array<unsigned char, 256> table{};
    for (int code = 0; code < 256; ++code) {
        const bool capital = (code >= 'A' && code <= 'Z') ||
                             (code >= 0xC0 && code <= 0xDE && code != 0xD7);
        table[static_cast<std::size_t>(code)] = static_cast<unsigned char>(capital ? code + 32 : code);
    }
    return table;
}();

bool FoldedLess(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return CaseFolding[static_cast<unsigned char>(x)] <
                   CaseFolding[static_cast<unsigned char>(y)];
        });
}

} // namespace

QStringList SelectorOrder(const std::vector<std::string>& identifiers) {
    std::vector<const std::string*> order(identifiers.size());
    std::transform(identifiers.begin(), identifiers.end(), order.begin(),
                   [](const std::string& identifier) { return &identifier; });
    std::sort(order.begin(), order.end(), [](const std::string* a, const std::string* b) {
        if (FoldedLess(*a, *b))
            return true;
        if (FoldedLess(*b, *a))
            return false;
        return *a < *b;
    });
    QStringList list;
    list.reserve(static_cast<qsizetype>(order.size()));
    for (const std::string* identifier : order)
        list.append(FromBytes(*identifier));
    return list;
}
