/*
 * Helpers for the command-line check programs: naming and printing findings, counting nouns,
 * reporting usage and input errors, and writing output to a file or a stream.
 * RunCommandLineProgram wraps a whole command. It installs the handler for shrinking mapped files,
 * passes the arguments without the program name, turns a thrown exception into troubleStatus and
 * checks that standard output was written completely.
 */
#include "commandline.h"

#include "fileerrors.h"
#include "fileservices.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <ostream>
#include <system_error>

namespace weaponcheck {

std::string_view SeverityName(Severity severity) {
    switch (severity) {
    case Severity::Error:
        return "error";
    case Severity::Note:
        return "note";
    case Severity::Warning:
        return "warning";
    }
    // Reached only for a value outside the three named severities.
    return "error";
}

void PrintFinding(std::ostream& stream, const std::string& path, const Finding& finding) {
    // Prints one line in the form "path:line: severity: message", for example "a.txt:12: error:
    // record has 3 fields, expected 22".
    stream << path << ':' << finding.line << ": " << SeverityName(finding.severity) << ": "
           << finding.message << '\n';
}

std::string Counted(std::size_t count, std::string_view noun) {
    // Counted(1, "weapon") gives "1 weapon"; a count of 0 or 2 adds an s.
    return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

void PrintUsageError(std::ostream& err, std::string_view program, std::string_view problem,
                     void (*printUsage)(std::ostream&)) {
    err << program << ": " << problem << '\n';
    printUsage(err);
    err << "Try '" << program << " --help' for more information.\n";
}

std::optional<weapondata::MappedFile> ReadInputFile(const std::string& path,
                                                    std::string_view program, std::ostream& err) {
    try {
        return weapondata::MappedFile(path);
    } catch (const weapondata::FileOpenError&) {
        // The error code keeps status from throwing; a status that cannot be read counts as not
        // existing and gives "no such file".
        std::error_code ignored;
        const auto status = std::filesystem::status(std::filesystem::path(path), ignored);
        const std::string_view reason = !std::filesystem::exists(status) ? "no such file"
                                        : std::filesystem::is_directory(status)
                                            ? "is a folder, not a file"
                                            : "not a regular file, or not readable";
        err << program << ": cannot open '" << path << "': " << reason << '\n';
        return std::nullopt;
    }
}

bool DeliverOutput(const std::optional<std::string>& path, std::string_view text, std::ostream& out,
                   std::ostream& err, std::string_view program) {
    // With no path, the text goes to out unchecked; a failed stream write is not reported here.
    if (!path) {
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        return true;
    }
    try {
        weapondata::WriteWholeFile(*path, text);
        return true;
    } catch (const weapondata::FileError&) {
        err << program << ": cannot write '" << *path << "'\n";
        return false;
    }
}

void PrintLoadErrors(std::ostream& err, const std::string& path, std::string_view text) {
    // Errors and their notes only, with warnings skipped; CountOnly because no identifier is
    // needed for this.
    for (const Finding& finding : CheckText(text, Identifiers::CountOnly).findings) {
        if (finding.severity != Severity::Warning)
            PrintFinding(err, path, finding);
    }
}

int RunCommandLineProgram(const char* program, Command command, int argc, char* argv[],
                          int troubleStatus) {
    weapondata::EndCleanlyWhenAMappedFileShrinks(program);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    int status = troubleStatus;
    try {
        // The status stays troubleStatus if command throws.
        status = command(arguments, std::cout, std::cerr);
    } catch (const std::exception& error) {
        std::cerr << program << ": " << error.what() << '\n';
        return troubleStatus;
    }
    // A cut-off report, table or CSV must not pass for a whole one.
    if (!std::cout.flush()) {
        std::cerr << program << ": cannot write the output\n";
        return troubleStatus;
    }
    return status;
}

} // namespace weaponcheck
