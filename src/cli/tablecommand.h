#pragma once

// The command line of armorist-table: "export" writes a weapon table as CSV,
// "import" writes CSV back as a weapon table in the form the editor saves,
// "diff" tells what changed from one table to another field by field, and
// "merge" puts together two tables made from one base, and "resolve" takes
// every conflict of such a merge from one side.

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace weapontable {

constexpr std::string_view TableProgramName = "armorist-table";

// Exit statuses, as armorist-check has them; diff's and merge's as diff's.
enum ExitStatus : int {
    Done = 0,
    Refused = 1,       // export, import: the input would not load or holds errors
    TablesDiffer = 1,  // diff: there are differences
    Conflicted = 1,    // merge: the result holds conflicts; resolve: blocks are left
    CannotConvert = 2, // a file cannot be read or written, or the command line is wrong; diff
                       // and merge: an input would not load or repeats an identifier;
                       // resolve: the table would not load with its conflicts resolved
};

// Runs the command on its arguments (without the program name). Output goes
// to out when no output file is named; diagnostics go to err.
int RunTableCommand(const std::vector<std::string>& arguments, std::ostream& out,
                    std::ostream& err);

} // namespace weapontable
