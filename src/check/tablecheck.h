#pragma once

// The check of a table that is open in the editor: the file check of the
// table as a save would write it, and the identifiers that Add and Rename
// would refuse, each finding with the weapon whose line it is on.

#include "filecheck.h"
#include "linelist.h"

#include <string>
#include <vector>

namespace weaponcheck {

struct WeaponFinding {
    std::string identifier; // field 1 of the line the finding is on
    Finding finding;        // its line counted in the file as written

    friend bool operator==(const WeaponFinding&, const WeaponFinding&) = default;
};

// The findings for the record lines of a table, in line order; a line's
// identifier that the Add/Rename rule refuses is a warning after the line's
// other findings.
std::vector<WeaponFinding> CheckTable(const weapondata::LineList& records);

} // namespace weaponcheck
