#include "selectororder.h"

#include "bytetext.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// Each byte's small letter in Latin-1; every other byte maps to itself.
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

bool FoldedLess(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return CaseFolding[static_cast<unsigned char>(x)] <
               CaseFolding[static_cast<unsigned char>(y)];
    });
}

// The first eight folded bytes as one number that orders as the bytes do,
// shorter identifiers padded with zero bytes: most comparisons end at it,
// without following a pointer or looking up a byte.
std::uint64_t FoldedPrefix(const std::string& identifier) {
    std::uint64_t prefix = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        const unsigned char byte =
            i < identifier.size() ? CaseFolding[static_cast<unsigned char>(identifier[i])] : 0;
        prefix = prefix << 8 | byte;
    }
    return prefix;
}

struct SortKey {
    std::uint64_t prefix;
    const std::string* identifier;
};

} // namespace

QStringList SelectorOrder(const std::vector<std::string>& identifiers) {
    std::vector<SortKey> order;
    order.reserve(identifiers.size());
    for (const std::string& identifier : identifiers)
        order.push_back({FoldedPrefix(identifier), &identifier});
    std::sort(order.begin(), order.end(), [](const SortKey& a, const SortKey& b) {
        if (a.prefix != b.prefix)
            return a.prefix < b.prefix;
        if (FoldedLess(*a.identifier, *b.identifier))
            return true;
        if (FoldedLess(*b.identifier, *a.identifier))
            return false;
        return *a.identifier < *b.identifier;
    });
    QStringList list;
    list.reserve(static_cast<qsizetype>(order.size()));
    for (const SortKey& key : order)
        list.append(FromBytes(*key.identifier));
    return list;
}
