/*
 * Runs armorist-check: RunCheckCommand reads the arguments into Options, then CheckFile checks
 * each file in turn, and the highest status of all files is returned. Without --list a file is
 * checked in pieces, each finding printed to out as it is found and a summary line after. With
 * --list the identifiers are kept and printed to out only for a file that loads, while the
 * findings go to err.
 */
#include "checkcommand.h"

#include "commandline.h"
#include "filecheck.h"
#include "programinfo.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <string_view>

namespace weaponcheck {

namespace {

constexpr std::string_view ProgramName = "armorist-check";

// The options read from the command line; files keep their command-line order.
struct Options {
    bool strict = false;
    bool list = false;
    std::vector<std::string> files;
};

void PrintUsage(std::ostream& stream) {
    stream << "Usage: " << ProgramName << " [--strict] [--list] [--] FILE...\n";
}

void PrintHelp(std::ostream& out) {
    PrintUsage(out);
    out << "Check weapon files by the rules the Armorist editor loads them with and\n"
           "report every line that keeps a file from loading.\n"
           "\n"
           "Options:\n"
           "      --strict   count warnings as failures\n"
           "      --list     print the identifiers of each file that loads, one per line;\n"
           "                 for a file that does not load, print its errors to stderr\n"
           "  -h, --help     show this help and exit\n"
           "      --version  show the version and exit\n"
           "      --         end of options: every later argument is a file\n"
           "\n"
           "Each problem is printed as FILE:LINE: error|warning|note: MESSAGE, and each\n"
           "file ends with a summary line.\n"
           "\n"
           "Exit status:\n"
           "  0  every file would load (with --strict: and has no warnings)\n"
           "  1  a file would not load (with --strict: or has warnings)\n"
           "  2  a file is missing or unreadable, or the command line is wrong\n";
}

int UsageError(std::ostream& err, std::string_view problem) {
    cli::PrintUsageError(err, ProgramName, problem, PrintUsage);
    return CannotCheck;
}

// For example, 2 errors, no warnings and 5 weapons give "PATH: 2 errors, 5 weapons", and a clean
// file gives "PATH: OK, 5 weapons".
std::string Summary(const std::string& path, const FileCheck& check) {
    std::string summary = path + ": ";
    if (check.errors > 0)
        summary += cli::Counted(static_cast<std::size_t>(check.errors), "error") + ", ";
    if (check.warnings > 0)
        summary += cli::Counted(static_cast<std::size_t>(check.warnings), "warning") + ", ";
    if (check.errors == 0 && check.warnings == 0)
        summary += "OK, ";
    return summary + cli::Counted(static_cast<std::size_t>(check.weapons), "weapon");
}

int CheckFile(const std::string& path, const Options& options, std::ostream& out,
              std::ostream& err) {
    const std::optional<weapondata::MappedFile> file = cli::ReadInputFile(path, ProgramName, err);
    if (!file)
        return CannotCheck;
    if (!options.list) {
        // Each finding is printed as it is found and the text behind the
        // check let go of: the memory stays small for any file. The text
        // ahead comes in a piece at a time.
        constexpr std::size_t Ahead = std::size_t{1} << 20;
        file->BringIn(0, Ahead);
        const FileCheck check = CheckText(
            file->Text(), Identifiers::CountOnly,
            [&](const Finding& finding) { cli::PrintFinding(out, path, finding); },
            [&](std::size_t checked) {
                file->LetGoBefore(checked);
                file->BringIn(checked, Ahead);
            });
        out << Summary(path, check) << '\n';
        // A file fails when it would not load, or, under --strict, when it has any warning at all.
        const bool fails = !check.Loads() || (options.strict && check.warnings > 0);
        return fails ? SomeFileFails : EveryFileLoads;
    }
    // Identifiers::Keep makes the check hold every identifier for the listing; this path brings in
    // and lets go of no text piece by piece.
    const FileCheck check = CheckText(file->Text(), Identifiers::Keep);
    const bool fails = !check.Loads() || (options.strict && check.warnings > 0);
    // The listing keeps stdout to identifiers, so scripts can read it as it is.
    if (check.Loads()) {
        for (const std::string& identifier : check.identifiers)
            out << identifier << '\n';
    }
    for (const Finding& finding : check.findings) {
        // Errors and notes always go to err; warnings go there only under --strict, where they
        // also make the file fail.
        if (finding.severity != Severity::Warning || options.strict)
            cli::PrintFinding(err, path, finding);
    }
    return fails ? SomeFileFails : EveryFileLoads;
}

} // namespace

int RunCheckCommand(const std::vector<std::string>& arguments, std::ostream& out,
                    std::ostream& err) {
    Options options;
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        // A lone "-" is a file name like any other.
        if (optionsEnded || !argument.starts_with('-') || argument == "-") {
            options.files.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            // --help and --version end the run at once with status 0, so no file named anywhere on
            // the command line is checked.
            PrintHelp(out);
            return EveryFileLoads;
        } else if (argument == "--version") {
            out << ProgramName << ' ' << programinfo::Version << '\n';
            return EveryFileLoads;
        } else if (argument == "--strict") {
            options.strict = true;
        } else if (argument == "--list") {
            options.list = true;
        } else {
            // An unknown option ends the run with status 2 before any file is checked.
            return UsageError(err, "unknown option '" + argument + "'");
        }
    }
    if (options.files.empty())
        return UsageError(err, "no file given");

    int status = EveryFileLoads;
    // Every file is checked even after one fails; statuses 1 and 2 together give 2.
    for (const std::string& path : options.files)
        status = std::max(status, CheckFile(path, options, out, err));
    return status;
}

} // namespace weaponcheck
