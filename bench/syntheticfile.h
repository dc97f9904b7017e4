#pragma once

// A large weapon file for benchmarks: records with tabs and runs of blanks,
// comments between them, CR LF line ends and a terminator.

#include <string>

namespace bench {

std::string SyntheticWeaponFile(int weapons);

// Writes SyntheticWeaponFile(weapons) to path; false when it cannot.
bool WriteSyntheticWeaponFile(const std::string& path, int weapons);

} // namespace bench
