#include "mainwindow/selectororder.h"

#include "kit/bytetext.h"
#include "textorder.h"

#include <algorithm>
#include <cstdint>

using weapondata::FoldedByte;

namespace {

// The first eight folded bytes as one number that orders as the bytes do,
// shorter identifiers padded with zero bytes: most comparisons end at it,
// without following a pointer or looking up a byte.
std::uint64_t FoldedPrefix(const std::string& identifier) {
    std::uint64_t prefix = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        const unsigned char byte = i < identifier.size() ? FoldedByte(identifier[i]) : 0;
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
        return weapondata::TextOrderLess(*a.identifier, *b.identifier);
    });
    QStringList list;
    list.reserve(static_cast<qsizetype>(order.size()));
    for (const SortKey& key : order)
        list.append(FromBytes(*key.identifier));
    return list;
}
