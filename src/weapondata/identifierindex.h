#pragma once

// Identifiers found without regard to case (casefolding.h): the one index
// of the checker, Check Errors, the import, the comparison of tables and the
// document. Each class of identifiers that are equal up to case is kept
// once, as its first identifier and that one's place (a line, a row, an
// index), with the number of its members. Built for files of many weapons:
// the first identifiers are kept in one buffer and found through a compact
// open-addressing table of their folded hashes.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace weapondata {

class IdentifierIndex {
public:
    IdentifierIndex();

    // The first identifier of a class, as it was added, its place, and how
    // many members the class has.
    struct Class {
        std::string_view first;
        int place;
        int members;
    };

    // Adds the identifier at the place. Its class as it is now, when the
    // class had a member before; nothing when the identifier starts it.
    std::optional<Class> Add(std::string_view identifier, int place);
    // The same with the identifier's hash from Prefetch, which starts
    // fetching its place in the index so that a caller can do other work
    // while it comes from memory.
    std::uint32_t Prefetch(std::string_view identifier) const;
    std::optional<Class> Add(std::string_view identifier, int place, std::uint32_t hash);

    // The identifier's class; nothing when the index holds no member of it.
    std::optional<Class> Find(std::string_view identifier) const;

    // Takes a member out of the identifier's class: how many are left. A
    // class left empty starts again with the next identifier added to it.
    int Remove(std::string_view identifier);

    // Makes room for about count identifiers at once, so that a large
    // table's index is not rebuilt as it grows.
    void Reserve(std::size_t count);

private:
    struct Entry {
        std::uint32_t hash;
        std::uint32_t offset; // of the first identifier in names_
        std::uint32_t length;
        int place;
        int members;
    };

    std::string_view NameOf(const Entry& entry) const;
    Class ClassOf(const Entry& entry) const;
    // The slot that holds the identifier's class, or the free one where it
    // would go.
    std::size_t SlotOf(std::string_view identifier, std::uint32_t hash) const;
    void Grow(std::size_t size);

    std::string names_;
    std::vector<Entry> entries_;
    // A place of the open-addressing table: the hash beside the index, so
    // that a probe reads one cache line and no identifier.
    struct Slot {
        std::uint32_t hash;
        std::uint32_t entry; // 1 + the index into entries_; 0 for a free slot
    };
    std::vector<Slot> slots_;
};

} // namespace weapondata
