#pragma once

// Warnings about the fields of a record that loads but is probably not what
// was meant. The checker applies them to the lines of a file, the import of a
// spreadsheet to the cells of its rows.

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

// Where each identifier, and each identifier up to case, was first seen.
// Places are lines of a file or rows of a spreadsheet, named by placeName.
class IdentifierIndex {
public:
    explicit IdentifierIndex(std::string_view placeName)
        : placeName_(placeName) {}

    // The warning for an identifier seen before, also in another case;
    // empty for a new one.
    std::string Register(std::string_view identifier, int place);

private:
    struct First {
        int place;
        std::string identifier;
    };
    std::string placeName_;
    std::unordered_map<std::string, int> firstExact_;
    std::unordered_map<std::string, First> firstFolded_;
};

} // namespace weaponcheck
