#pragma once

// A weapon table as modders write them, for timing the checker: varied
// identifiers, all four fire types, numbers of every length, names, Flags in
// decimal and in hexadecimal, single blanks with a tab or a run of blanks
// here and there, comment lines between groups, CR LF line ends and the
// terminator. Every value is of its field's kind, so the checker finds
// nothing; or, with warnings, ten values of each weapon are not (whole
// numbers with a fraction, names with a '-'): ten warnings a weapon.

#include <string>

namespace bench {

std::string RealisticWeaponFile(int weapons, bool warnings = false);

} // namespace bench
