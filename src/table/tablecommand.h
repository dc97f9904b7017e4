#pragma once

// The command line of armorist-table: "export" writes a weapon table as CSV,
// "import" writes CSV back as a weapon table in the form the editor saves.

#include <iosfwd>
#include <string>
#include <vector>

namespace weapontable {

// Exit statuses, as armorist-check has them.
enum ExitStatus : int {
    Done = 0,
    Refused = 1,       // the input would not load or holds errors
    CannotConvert = 2, // a file cannot be read or written, or the command line is wrong
};

// Runs the command on its arguments (without the program name). Output goes
// to out when no output file is named; diagnostics go to err.
int RunTableCommand(const std::vector<std::string>& arguments, std::ostream& out,
                    std::ostream& err);

} // namespace weapontable
