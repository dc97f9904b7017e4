/*
 * Keeps one entry per case-insensitive class in entries_, with its first identifier's bytes
 * appended to names_, and finds that entry through slots_. slots_ is an open-addressing table with
 * linear probing whose size is a power of two, so a hash masked by size - 1 picks a slot. Entries
 * are never taken out, since Remove only lowers the member count, so probes need no tombstones and
 * an emptied class reuses its entry.
 */
#include "identifierindex.h"

#include "casefolding.h"

namespace weapondata {

// Starts at 1024 slots, a power of two; Grow and Reserve only ever double it, which the masks rely
// on.
IdentifierIndex::IdentifierIndex()
    : slots_(1024, Slot{0, 0}) {}

std::string_view IdentifierIndex::NameOf(const Entry& entry) const {
    return std::string_view(names_).substr(entry.offset, entry.length);
}

IdentifierIndex::Class IdentifierIndex::ClassOf(const Entry& entry) const {
    return Class{NameOf(entry), entry.place, entry.members};
}

std::uint32_t IdentifierIndex::Prefetch(std::string_view identifier) const {
    const std::uint32_t hash = CaseFoldedHash(identifier);
#if defined(__GNUC__)
    __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
#endif
    return hash;
}

std::size_t IdentifierIndex::SlotOf(std::string_view identifier, std::uint32_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = hash & mask;
    // The stored hash is compared before the names, so most slots of other classes are passed
    // without reading names_. The loop ends because the table is never more than half full.
    for (; slots_[slot].entry != 0; slot = (slot + 1) & mask) {
        if (slots_[slot].hash == hash &&
            EqualIgnoringCase(NameOf(entries_[slots_[slot].entry - 1]), identifier))
            break;
    }
    return slot;
}

std::optional<IdentifierIndex::Class> IdentifierIndex::Add(std::string_view identifier, int place) {
    return Add(identifier, place, CaseFoldedHash(identifier));
}

std::optional<IdentifierIndex::Class> IdentifierIndex::Add(std::string_view identifier, int place,
                                                           std::uint32_t hash) {
    const std::size_t slot = SlotOf(identifier, hash);
    if (slots_[slot].entry != 0) {
        Entry& entry = entries_[slots_[slot].entry - 1];
        // The returned count already includes the new member: adding "GUN" after "Gun" at place 3
        // returns {"Gun", 3, 2}.
        if (entry.members++ > 0)
            return ClassOf(entry);
        // The class starts again.
        entry.offset = static_cast<std::uint32_t>(names_.size());
        entry.length = static_cast<std::uint32_t>(identifier.size());
        entry.place = place;
        names_ += identifier;
        return std::nullopt;
    }
    entries_.push_back(Entry{hash, static_cast<std::uint32_t>(names_.size()),
                             static_cast<std::uint32_t>(identifier.size()), place, 1});
    slots_[slot] = Slot{hash, static_cast<std::uint32_t>(entries_.size())};
    names_ += identifier;
    // At most half full, so that probes stay short.
    if (entries_.size() * 2 > slots_.size())
        Grow(slots_.size() * 2);
    return std::nullopt;
}

std::optional<IdentifierIndex::Class> IdentifierIndex::Find(std::string_view identifier) const {
    const std::size_t slot = SlotOf(identifier, CaseFoldedHash(identifier));
    if (slots_[slot].entry == 0 || entries_[slots_[slot].entry - 1].members == 0)
        return std::nullopt;
    return ClassOf(entries_[slots_[slot].entry - 1]);
}

int IdentifierIndex::Remove(std::string_view identifier) {
    const std::size_t slot = SlotOf(identifier, CaseFoldedHash(identifier));
    if (slots_[slot].entry == 0)
        return 0;
    Entry& entry = entries_[slots_[slot].entry - 1];
    // An unknown identifier or an already empty class gives 0 and changes nothing.
    if (entry.members > 0)
        --entry.members;
    return entry.members;
}

void IdentifierIndex::Reserve(std::size_t count) {
    std::size_t size = slots_.size();
    // For count 1500 the size doubles from 1024 to 4096, the first power of two that is at least
    // 3000.
    while (size < count * 2)
        size *= 2;
    if (size != slots_.size())
        Grow(size);
    // Identifiers are a few bytes long.
    entries_.reserve(count);
    names_.reserve(count * 8);
}

void IdentifierIndex::Grow(std::size_t size) {
    slots_.assign(size, Slot{0, 0});
    const std::size_t mask = slots_.size() - 1;
    for (std::uint32_t index = 0; index < entries_.size(); ++index) {
        std::size_t slot = entries_[index].hash & mask;
        while (slots_[slot].entry != 0)
            slot = (slot + 1) & mask;
        slots_[slot] = Slot{entries_[index].hash, index + 1};
    }
}

} // namespace weapondata
