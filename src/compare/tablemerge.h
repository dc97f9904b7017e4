#pragma once

// Three-way merge of weapon tables, field by field: two tables that were both
// made from a common base are put together. Weapons are matched by identifier
// (up to case).
// - A field changed on one side takes that side's value; changed alike on
//   both, that value; changed differently, it is a conflict.
// - A weapon added on one side is added; added on both with the same fields,
//   once; otherwise its differing fields are conflicts.
// - A weapon removed on one side and unchanged on the other is removed;
//   removed on one side and changed on the other, the whole weapon is a
//   conflict.
// The weapons come in the order of ours, then those of theirs that ours does
// not have, in their order. A conflict takes the place of the weapon's line as
// a block of lines, as git writes one:
//   <<<<<<< ours        the line as ours has it (none when ours removed it)
//   ||||||| base        the line as base has it (none when base lacks it)
//   =======
//                       the line as theirs has it (none when theirs removed it)
//   >>>>>>> theirs
// The lines of both sides hold every field that merged without conflict.

#include "recordtable.h"
#include "weaponrecord.h"

#include <optional>
#include <string>
#include <vector>

namespace weaponcompare {

// The names of the three sides in the conflict markers and messages.
struct MergeLabels {
    std::string ours = "ours";
    std::string base = "base";
    std::string theirs = "theirs";
};

struct Conflict {
    enum class Kind {
        Field,           // both sides changed or added the field differently
        RemovedByOurs,   // ours removed the weapon that theirs changed
        RemovedByTheirs, // theirs removed the weapon that ours changed
    };

    Kind kind;
    // As ours has it (after the merge of the identifier field), or theirs
    // when ours removed the weapon.
    std::string identifier;
    // The line of the block's first marker in the written file.
    int line;
    // A conflicting field and its values; base has none when both sides
    // added the weapon.
    weapondata::Field field = weapondata::Identifier;
    std::string ours;
    std::string theirs;
    std::optional<std::string> base;

    friend bool operator==(const Conflict&, const Conflict&) = default;
};

struct MergedTable {
    // What stands between the header and the terminator of the written file:
    // the record lines in normal form and the conflict blocks.
    std::vector<std::string> lines;
    // In line order, a weapon's conflicting fields in field order.
    std::vector<Conflict> conflicts;
};

// Tables with repeated identifiers (see RecordTable::Repeats) are merged by
// the first record of each identifier; callers refuse them first.
MergedTable MergeTables(const RecordTable& base, const RecordTable& ours, const RecordTable& theirs,
                        const MergeLabels& labels = {});

// "PISTOL Damage: ours 40, theirs 50, base 25", with the labels naming the
// sides; "..., added in both" when base lacks the weapon; "PISTOL: removed in
// ours, changed in theirs" for a weapon removed on one side.
std::string DescribeConflict(const Conflict& conflict, const MergeLabels& labels);

} // namespace weaponcompare
