#pragma once

// The command line of armorist-check: its options, the diagnostics of each
// file in the form compilers use, a summary per file and the exit status.

#include <iosfwd>
#include <string>
#include <vector>

namespace weaponcheck {

// Exit statuses; with several files the highest wins.
enum ExitStatus : int {
    EveryFileLoads = 0,
    SomeFileFails = 1, // would not load, or has warnings under --strict
    CannotCheck = 2,   // a file is missing or unreadable, or the command line is wrong
};

// Runs the command on its arguments (without the program name). Diagnostics,
// summaries and listings go to out, trouble with files and usage to err.
int RunCheckCommand(const std::vector<std::string>& arguments, std::ostream& out,
                    std::ostream& err);

} // namespace weaponcheck
