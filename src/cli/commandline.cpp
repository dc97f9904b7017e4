/*
 * Helpers that the command-line programs share: the text of findings and counts, usage errors,
 * reading an input through a mapped file with a reason when it fails, and writing output to a file
 * or to stdout. RunCommandLineProgram sets up the file-size and mapped-file handling and runs a
 * command. It turns an uncaught exception or a failed flush of stdout into the trouble status.
 */
#include "commandline.h"

#include "fileerrors.h"
#include "fileservices.h"

#include <exception>
#include <iostream>
#include <ostream>
#include <system_error>

namespace cli {

using weaponcheck::CheckText;
using weaponcheck::Identifiers;
using weaponcheck::Severity;

std::string_view SeverityName(weaponcheck::Severity severity) {
    switch (severity) {
    case Severity::Error:
        return "error";
    case Severity::Note:
        return "note";
    case Severity::Warning:
        return "warning";
    }
    // Reached only for a value outside the three enumerators, which is then printed as an error.
    return "error";
}

void PrintFinding(std::ostream& stream, const std::string& path,
                  const weaponcheck::Finding& finding) {
    stream << path << ':' << finding.line << ": " << SeverityName(finding.severity) << ": "
           << finding.message << '\n';
}

std::string Counted(std::size_t count, std::string_view noun) {
    // For example, Counted(0, "weapon") is "0 weapons": only a count of exactly 1 drops the "s".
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
        // The open failure gives no reason here; WhyUnreadable is asked afterwards, and a fixed
        // phrase is printed when it gives none.
        const std::optional<weapondata::ReadRefusal> refusal = weapondata::WhyUnreadable(path);
        err << program << ": cannot open '" << path
            << "': " << (refusal ? refusal->reason : "the file cannot be read") << '\n';
        return std::nullopt;
    }
}

bool DeliverOutput(const std::optional<std::string>& path, std::string_view text, std::ostream& out,
                   std::ostream& err, std::string_view program, bool makingWritable) {
    // With no path the text goes to out as it is, and the result is true whatever out does.
    if (!path) {
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        return true;
    }
    try {
        if (makingWritable)
            weapondata::WriteWholeFileMakingWritable(*path, text);
        else
            weapondata::WriteWholeFile(*path, text);
        return true;
    } catch (const weapondata::FileWriteError& error) {
        err << program << ": cannot write '" << *path << "'";
        if (!error.Reason().empty())
            err << ": " << error.Reason();
        err << '\n';
        return false;
    } catch (const weapondata::FileError&) {
        err << program << ": cannot write '" << *path << "'\n";
        return false;
    }
}

void PrintLoadErrors(std::ostream& err, const std::string& path, std::string_view text) {
    // Only errors and notes are printed, as warnings do not keep a file from loading.
    for (const weaponcheck::Finding& finding : CheckText(text, Identifiers::CountOnly).findings) {
        if (finding.severity != Severity::Warning)
            PrintFinding(err, path, finding);
    }
}

int RunCommandLineProgram(const char* program, Command command, int argc, char* argv[],
                          int troubleStatus) {
    weapondata::FailWritesPastTheFileSizeLimit();
    weapondata::EndCleanlyWhenAMappedFileShrinks(program);
    // argv[0], the program name, is left out of the arguments.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    int status = troubleStatus;
    try {
        // An exception out of the command ends the run with troubleStatus, and nothing is flushed
        // or checked after it.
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

} // namespace cli
