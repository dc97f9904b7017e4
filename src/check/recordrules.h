#pragma once

// Warnings about the fields of a record that loads but is probably not what
// was meant. The checker applies them to the lines of a file, the import of a
// spreadsheet to the cells of its rows.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace weaponcheck {

// The warning for a fire type the editor does not know; empty when it knows
// the keyword.
std::string FireTypeWarning(std::string_view fireType);

// The warning for a Flags field the editor cannot read as an integer; empty
// when it can.
std::string FlagsWarning(std::string_view flags);

// Where each identifier, and each identifier up to case, was first seen.
// Places are lines of a file or rows of a spreadsheet, named by placeName;
// place 0 is one that has no number to name (a weapon added since the file
// was read), and a warning then names the identifier only.
// Built for files of many records: the identifiers are kept in one buffer and
// found through a compact open-addressing table of their case-folded hashes.
class IdentifierIndex {
public:
    explicit IdentifierIndex(std::string_view placeName);

    // The warning for an identifier seen before, also in another case;
    // empty for a new one. Places count from 1.
    std::string Register(std::string_view identifier, int place);
    // Makes room for about count identifiers at once, so that a large
    // table's index is not rebuilt as it grows.
    void Reserve(std::size_t count);
    // The same with the identifier's hash from Prefetch, which starts
    // fetching its place in the index so that a caller can do other work
    // while it comes from memory.
    std::uint32_t Prefetch(std::string_view identifier) const;
    std::string Register(std::string_view identifier, int place, std::uint32_t hash);

private:
    // The first identifier of a case-folded class.
    struct First {
        std::uint32_t hash;
        std::uint32_t offset; // in names_
        std::uint32_t length;
        int place;
    };

    std::string_view NameOf(const First& first) const;
    // " on line 7", or nothing for place 0.
    std::string On(int place) const;
    void Grow(std::size_t size);

    std::string placeName_;
    std::string names_;
    std::vector<First> firsts_;
    // A place of the open-addressing table: the hash beside the index, so
    // that a probe reads one cache line and no other identifier.
    struct Slot {
        std::uint32_t hash;
        std::uint32_t first; // 1 + the index into firsts_; 0 for a free slot
    };
    std::vector<Slot> slots_;
    // Identifiers that differ only in case from the first of their class,
    // with their first place; rare, so a plain map serves.
    std::unordered_map<std::string, int> caseVariants_;
};

} // namespace weaponcheck
