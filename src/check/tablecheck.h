#pragma once

// The check of a table that is open in the editor: the checker's rules on its
// record lines, and the identifiers that Add and Rename would refuse, each
// finding with the weapon whose line it is on. Lines are named as they were
// in the file the table was loaded from, so that a table unchanged since
// gets the same line numbers from the command-line checker.

#include "filecheck.h"
#include "linelist.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace weaponcheck {

struct WeaponFinding {
    std::string identifier; // field 1 of the line the finding is on
    Finding finding;        // its line as numbered; 0 for none
    int index = -1;         // the index of the line the finding is on

    friend bool operator==(const WeaponFinding&, const WeaponFinding&) = default;
};

// The number of the line that the record at an index had in the file as
// loaded; 0 for a record added or changed since, which names no line.
using LoadedLines = std::function<int(int index)>;

// The findings for the record lines of a table, in line order; a line's
// identifier that the Add/Rename rule refuses is a warning after the line's
// other findings. Without loadedLines, no line is named.
std::vector<WeaponFinding> CheckTable(const weapondata::LineList& records,
                                      const LoadedLines& loadedLines = {});

// The finding of a weapon's line, numbered line, whose identifier Add and
// Rename would refuse; nothing for an identifier they take.
std::optional<Finding> RefusedIdentifierFinding(std::string_view identifier, int line);

} // namespace weaponcheck
