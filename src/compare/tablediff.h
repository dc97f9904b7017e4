#pragma once

// What changed from one weapon table to another, field by field. Weapons are
// matched by identifier (up to case); comments, the header, runs of blanks,
// line ends and the order of the weapons are no differences.

#include "recordtable.h"
#include "weaponrecord.h"

#include <string>
#include <vector>

namespace weaponcompare {

struct Difference {
    enum class Kind { Changed, Added, Removed };

    Kind kind;
    // As the newer table holds it; for a removed weapon, as the older one.
    std::string identifier;
    // The record's line in the newer table; for a removed weapon, in the
    // older one.
    int line;
    // A changed field with its values as the tables hold them.
    weapondata::Field field = weapondata::Identifier;
    std::string oldValue;
    std::string newValue;

    friend bool operator==(const Difference&, const Difference&) = default;
};

// The differences in the newer table's order, a weapon's changed fields in
// field order, then the removed weapons in the older table's order. Tables
// with repeated identifiers (see RecordTable::Repeats) are matched by the
// first record of each identifier.
std::vector<Difference> DiffTables(const RecordTable& older, const RecordTable& newer);

// "PISTOL: Damage: 25 -> 40", "added PISTOL" or "removed PISTOL": a field is
// named as armorist-table heads its column.
std::string DescribeDifference(const Difference& difference);

} // namespace weaponcompare
