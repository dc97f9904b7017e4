#include "selectororder.h"

#include "linelist.h"
#include "textorder.h"
#include "tokenizer.h"
#include "weaponrecord.h"

#include <algorithm>
#include <cstdint>

namespace weapondata {

namespace {

// The first eight folded bytes as one number that orders as the bytes do,
// shorter identifiers padded with zero bytes: most comparisons end at it,
// without following a pointer or looking up a byte.
std::uint64_t FoldedPrefix(std::string_view identifier) {
    std::uint64_t prefix = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        const unsigned char byte = i < identifier.size() ? FoldedByte(identifier[i]) : 0;
        prefix = prefix << 8 | byte;
    }
    return prefix;
}

struct SortKey {
    std::uint64_t prefix;
    std::string_view identifier;
    int index;
};

bool KeyLess(const SortKey& a, const SortKey& b) {
    if (a.prefix != b.prefix)
        return a.prefix < b.prefix;
    if (a.identifier != b.identifier)
        return TextOrderLess(a.identifier, b.identifier);
    return a.index < b.index;
}

} // namespace

bool SelectorLess(std::string_view identifierA, int indexA, std::string_view identifierB,
                  int indexB) {
    return KeyLess({FoldedPrefix(identifierA), identifierA, indexA},
                   {FoldedPrefix(identifierB), identifierB, indexB});
}

std::vector<int> SelectorOrder(const LineList& lines) {
    std::vector<SortKey> order;
    order.reserve(static_cast<std::size_t>(lines.Count()));
    for (int index = 0; index < lines.Count(); ++index) {
        const std::string_view identifier = TokenView(lines[index], Identifier);
        order.push_back({FoldedPrefix(identifier), identifier, index});
    }
    std::sort(order.begin(), order.end(), KeyLess);
    std::vector<int> indexes;
    indexes.reserve(order.size());
    for (const SortKey& key : order)
        indexes.push_back(key.index);
    return indexes;
}

} // namespace weapondata
