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
// Places are lines of a file or rows of a spreadsheet, named by placeName.
// Built for files of many records: the identifiers are kept in one buffer and
// found through an open-addressing table of their case-folded hashes.
class IdentifierIndex {
public:
    explicit IdentifierIndex(std::string_view placeName);

    // The warning for an identifier seen before, also in another case;
    // empty for a new one. Places count from 1.
    std::string Register(std::string_view identifier, int place);

private:
    struct Slot {
        std::uint64_t hash = 0;
        std::uint32_t offset = 0; // of the identifier in names_
        std::uint32_t length = 0;
        int place = 0; // 0: the slot is free
    };

    std::string_view NameOf(const Slot& slot) const;
    void Grow();

    std::string placeName_;
    // The first identifier of each case-folded class, one after the other.
    std::string names_;
    std::vector<Slot> slots_;
    std::size_t used_ = 0;
    // Identifiers that differ only in case from the first of their class,
    // with their first place; rare, so a plain map serves.
    std::unordered_map<std::string, int> caseVariants_;
};

} // namespace weaponcheck
