#pragma once

// Warnings about the fields of a record that loads but is probably not what
// was meant. The checker applies them to the lines of a file, the import of a
// spreadsheet to the cells of its rows.

#include "identifierindex.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace weaponcheck {

// The warning for a fire type the editor does not know; empty when it knows
// the keyword.
std::string FireTypeWarning(std::string_view fireType);

// The warning for a Flags field the editor cannot read as an integer; empty
// when it can.
std::string FlagsWarning(std::string_view flags);

// The warnings of identifiers seen before, also in another case, on the one
// identifier index (identifierindex.h). Places are lines of a file or rows
// of a spreadsheet, named by placeName; place 0 is one that has no number to
// name (a weapon added since the file was read), and a warning then names the
// identifier only.
class RepeatedIdentifiers {
public:
    explicit RepeatedIdentifiers(std::string_view placeName);

    // The warning for an identifier seen before, also in another case;
    // empty for a new one. Places count from 1.
    std::string Register(std::string_view identifier, int place);
    // Makes room for about count identifiers at once.
    void Reserve(std::size_t count) { index_.Reserve(count); }
    // The same with the identifier's hash from Prefetch (see
    // IdentifierIndex::Prefetch).
    std::uint32_t Prefetch(std::string_view identifier) const {
        return index_.Prefetch(identifier);
    }
    std::string Register(std::string_view identifier, int place, std::uint32_t hash);

private:
    // " on line 7", or nothing for place 0.
    std::string On(int place) const;

    std::string placeName_;
    weapondata::IdentifierIndex index_;
    // Identifiers that differ only in case from the first of their class,
    // with their first place; rare, so a plain map serves.
    std::unordered_map<std::string, int> caseVariants_;
};

} // namespace weaponcheck
