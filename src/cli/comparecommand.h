#pragma once

// armorist-table's diff, merge and resolve: what changed from one weapon table
// to another, field by field, two tables made from one base put together, and
// the conflicts of such a merge resolved for one side.
// Their inputs load by the editor's rules; a table that would not load or
// repeats an identifier (up to case) is refused, since matching its weapons
// would be a guess.

#include "conflictedtable.h"
#include "tablemerge.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace weapontable {

// The tables diff compares and the names its output gives them.
struct DiffRequest {
    std::string older;
    std::string newer;
    std::string olderName;
    std::string newerName;
    // Called by git, which passes /dev/null for the side where the file does
    // not exist; that side is an empty table.
    bool olderMissing = false;
    bool newerMissing = false;
    // git stops at an external diff command that exits with 1, so a call by
    // git exits with 0 also when the tables differ.
    bool fromGit = false;
};

// The request for the operands "OLD NEW", or for those of git's call of an
// external diff command, named a/PATH and b/PATH as git names them:
//   PATH OLD-FILE OLD-HEX OLD-MODE NEW-FILE NEW-HEX NEW-MODE [NEW-PATH INFO]
// Nothing for any other operands.
std::optional<DiffRequest> DiffRequestOf(const std::vector<std::string>& operands);

// Prints "NAME:LINE: DIFFERENCE" for each difference to out.
int RunDiff(const DiffRequest& request, std::ostream& out, std::ostream& err);

struct MergeRequest {
    std::string base;
    std::string ours;
    std::string theirs;
    // Standard output when none; may name ours.
    std::optional<std::string> output;
    // What the conflicts are reported under; the output's name when none.
    std::optional<std::string> name;
    weaponcompare::MergeLabels labels;
};

// Writes the merged table in the form the editor saves, also with conflicts,
// and prints "NAME:LINE: conflict: ..." for each conflict to err. Nothing is
// written on trouble.
int RunMerge(const MergeRequest& request, std::ostream& out, std::ostream& err);

struct ResolveRequest {
    std::string table;
    weaponcompare::Decision::Side side; // ours or theirs
    // The table itself when none.
    std::optional<std::string> output;
};

// Resolves every conflict block that a merge wrote from one side and writes
// the table in the form the editor saves, replaced safely as import replaces
// one. A block in another form is left as it stands and reported as
// "TABLE:LINE: error: ..."; the exit status is then 1. A table without blocks
// is left as it is.
int RunResolve(const ResolveRequest& request, std::ostream& out, std::ostream& err);

} // namespace weapontable
