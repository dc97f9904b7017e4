#pragma once

// A large weapon file for benchmarks: records with tabs and runs of blanks,
// comments between them, CR LF line ends and a terminator.

#include <string>

namespace bench {

// Which of the generated weapons (numbered from 0) a side of a merge changes.
enum class Side {
    Base,   // none
    Ours,   // the Damage of every 100th weapon from weapon 0
    Theirs, // the Reload of every 200th weapon from weapon 0, where ours
            // changed the Damage, and of every 200th from weapon 50
    Against, // the Damage of every 100th weapon from weapon 0, to another
             // value than ours: a merge with ours has 1,000 conflicts
};

// With 100,000 weapons, ours and theirs each change 1,000 of them, and merge
// without conflicts.
std::string SyntheticWeaponFile(int weapons, Side side = Side::Base);

// Writes SyntheticWeaponFile(weapons, side) to path; false when it cannot.
bool WriteSyntheticWeaponFile(const std::string& path, int weapons, Side side = Side::Base);

} // namespace bench
