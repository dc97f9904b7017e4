#pragma once

// What Armorist's command-line programs share, so that they read, write and
// report alike: the compiler form of their diagnostics, the usage error, how
// an input file is read and an output written, why a table would not load,
// and the run of main around a command.

#include "filecheck.h"
#include "mappedfile.h"

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// "error", "warning" or "note".
std::string_view SeverityName(weaponcheck::Severity severity);

// One finding as "PATH:LINE: SEVERITY: MESSAGE" on its own line.
void PrintFinding(std::ostream& stream, const std::string& path,
                  const weaponcheck::Finding& finding);

// "1 error", "3 warnings": a count with its noun.
std::string Counted(std::size_t count, std::string_view noun);

// "PROGRAM: PROBLEM", the usage lines, and where more help is.
void PrintUsageError(std::ostream& err, std::string_view program, std::string_view problem,
                     void (*printUsage)(std::ostream&));

// The file at path mapped for reading, or nothing after telling err why it
// cannot be read, as "PROGRAM: cannot open 'PATH': REASON".
std::optional<weapondata::MappedFile> ReadInputFile(const std::string& path,
                                                    std::string_view program, std::ostream& err);

// Writes text to the file at path, replacing it safely (see
// weapondata::WriteWholeFile; making a read-only file writable first when
// asked to, as a save of the editor does), or to out when there is no path.
// False after telling err "PROGRAM: cannot write 'PATH': REASON".
bool DeliverOutput(const std::optional<std::string>& path, std::string_view text, std::ostream& out,
                   std::ostream& err, std::string_view program, bool makingWritable = false);

// The errors, with their notes, that keep the text of the file at path from
// loading in the editor, each as "PATH:LINE: error: MESSAGE".
void PrintLoadErrors(std::ostream& err, const std::string& path, std::string_view text);

// A command: its arguments (without the program name), standard output and
// standard error; gives the exit status.
using Command = int (*)(const std::vector<std::string>& arguments, std::ostream& out,
                        std::ostream& err);

// The whole of a program's main: runs the command on the process's arguments
// and streams. A failure no command handles, a mapped file that shrinks while
// it is read, and output that cannot be written all end with troubleStatus
// and the reason on stderr; a write past the file-size limit fails like any
// other write.
int RunCommandLineProgram(const char* program, Command command, int argc, char* argv[],
                          int troubleStatus);

} // namespace cli
