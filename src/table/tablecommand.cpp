/*
 * Runs the armorist-table command line: getopt_long fills an Options value, then the command word
 * and file are checked before Export or Import runs. Both commands read the input file whole,
 * build the output text and hand it to Deliver. Deliver writes it to the named file or to standard
 * output. Export refuses a table that would not load in the editor and otherwise warns of
 * spreadsheet losses. Import prints every cell finding and writes nothing when the import is
 * refused. Each path ends in one of the exit statuses Done, Refused or CannotConvert.
 */
#include "tablecommand.h"

#include "commandline.h"
#include "filecheck.h"
#include "fileerrors.h"
#include "fileservices.h"
#include "headerdate.h"
#include "mappedfile.h"
#include "programinfo.h"
#include "tableexport.h"
#include "tableimport.h"
#include "textrecords.h"
#include "weaponfile.h"

#include <getopt.h>
#include <optional>
#include <ostream>
#include <string_view>

namespace weapontable {

namespace {

// Used in every message and as argv[0] for getopt_long.
constexpr std::string_view ProgramName = "armorist-table";

enum class Command { Export, Import };

// Without output, the text goes to standard output.
struct Options {
    Command command = Command::Export;
    std::string input;
    std::optional<std::string> output;
    ExportOptions exporting;
    ImportOptions importing;
};

void PrintUsage(std::ostream& stream) {
    stream << "Usage: " << ProgramName << " export [--plain] [--bom] [-o OUT.csv] TABLE\n"
           << "       " << ProgramName << " import [--strict] [-o TABLE] IN.csv\n";
}

void PrintHelp(std::ostream& out) {
    PrintUsage(out);
    out << "Carry a weapon table to a spreadsheet and back without losing a byte.\n"
           "\n"
           "  export   write the table's weapons as CSV: a header row of the 22 field\n"
           "           names, then one row per weapon; every cell with text is written\n"
           "           as =\"text\", which no spreadsheet changes in any language\n"
           "  import   check every cell of the CSV and write the table as the editor\n"
           "           saves it; nothing is written when a cell is wrong\n"
           "\n"
           "Options:\n"
           "  -o, --output=FILE  write to FILE (replaced safely) instead of standard output\n"
           "      --plain        export: bare cells, for programs other than spreadsheets\n"
           "      --bom          export: start with a UTF-8 byte-order mark\n"
           "      --strict       import: count warnings as errors\n"
           "  -h, --help         show this help and exit\n"
           "      --version      show the version and exit\n"
           "\n"
           "Problems are printed as FILE:LINE: or FILE:ROW:COLUMN: error|warning|note: MESSAGE.\n"
           "\n"
           "Exit status:\n"
           "  0  done\n"
           "  1  refused: the table would not load, or a cell is wrong (nothing written)\n"
           "  2  a file cannot be read or written, or the command line is wrong\n";
}

// Every usage problem ends with status 2.
int UsageError(std::ostream& err, std::string_view problem) {
    weaponcheck::PrintUsageError(err, ProgramName, problem, PrintUsage);
    return CannotConvert;
}

// Writes text to the output file, replacing it safely, or to out. A table
// is written as the editor's save writes it: a read-only file is made
// writable first, and stays read-only when the write fails.
int Deliver(const Options& options, std::string_view text, std::ostream& out, std::ostream& err) {
    if (!options.output) {
        // The text is written as built, with nothing added.
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        return Done;
    }
    try {
        // Only an import writes a table; an export writes CSV, with no read-only handling.
        if (options.command == Command::Import)
            weapondata::WriteWholeFileMakingWritable(*options.output, text);
        else
            weapondata::WriteWholeFile(*options.output, text);
        return Done;
    } catch (const weapondata::FileWriteError& error) {
        err << ProgramName << ": cannot write '" << *options.output << "'";
        if (!error.Reason().empty())
            err << ": " << error.Reason();
        err << '\n';
        return CannotConvert;
    }
}

int Export(const Options& options, std::ostream& out, std::ostream& err) {
    const std::optional<weapondata::MappedFile> file =
        weaponcheck::ReadInputFile(options.input, ProgramName, err);
    // Without a file there is nothing to convert: status 2.
    if (!file)
        return CannotConvert;
    const std::string_view text = file->Text();
    // No records means the table would not load in the editor.
    const std::optional<std::vector<std::string_view>> records = weapondata::LoadableRecords(text);
    if (!records) {
        // The check runs only to say why the table would not load; its warnings are left out and
        // everything else is printed.
        const weaponcheck::FileCheck check =
            weaponcheck::CheckText(text, weaponcheck::Identifiers::CountOnly);
        for (const weaponcheck::Finding& finding : check.findings) {
            if (finding.severity != weaponcheck::Severity::Warning)
                weaponcheck::PrintFinding(err, options.input, finding);
        }
        err << ProgramName << ": " << options.input << " would not load in the editor; "
            << "nothing exported\n";
        return Refused;
    }
    // With --plain, cells are not wrapped, so the loss check is skipped; the losses found
    // otherwise are reported but do not stop the export.
    if (!options.exporting.plain) {
        for (const weaponcheck::Finding& finding : FindSpreadsheetLosses(text))
            weaponcheck::PrintFinding(err, options.input, finding);
    }
    return Deliver(options, ExportTable(*records, options.exporting), out, err);
}

// Prints PATH:ROW:COLUMN: severity: message.
void PrintCellFinding(std::ostream& err, const std::string& path, const CellFinding& finding) {
    err << path << ':' << finding.row << ':' << finding.column << ": "
        << weaponcheck::SeverityName(finding.severity) << ": " << finding.message << '\n';
}

int Import(const Options& options, std::ostream& out, std::ostream& err) {
    ImportResult result;
    {
        // The mapped input ends with this block, before anything is written.
        const std::optional<weapondata::MappedFile> csv =
            weaponcheck::ReadInputFile(options.input, ProgramName, err);
        if (!csv)
            return CannotConvert;
        result = ImportTable(csv->Text(), options.importing);
    }
    // Every finding is printed, so an accepted import still shows its warnings.
    for (const CellFinding& finding : result.findings)
        PrintCellFinding(err, options.input, finding);
    if (!result.Accepted()) {
        err << ProgramName << ": " << options.input << ": "
            << weaponcheck::Counted(static_cast<std::size_t>(result.errors), "error");
        if (result.warnings > 0)
            err << ", "
                << weaponcheck::Counted(static_cast<std::size_t>(result.warnings), "warning");
        err << "; nothing written\n";
        return Refused;
    }
    // What the editor's save writes: header with today's date, records,
    // terminator.
    const std::string table =
        weapondata::WrittenFileText(result.Records(), weapondata::CurrentHeaderDate());
    // The records are freed once the table text is built, before it is written.
    result = {};
    return Deliver(options, table, out, err);
}

// Starting at 256 keeps these codes apart from every short option character.
enum OptionCode : int { PlainOption = 256, BomOption, StrictOption, VersionOption };

} // namespace

// Help and version answer at once; otherwise exactly a command word and one file must remain after
// the options, and an option must fit its command.
int RunTableCommand(const std::vector<std::string>& arguments, std::ostream& out,
                    std::ostream& err) {
    // getopt_long wants writable C strings; the arguments stay bytes.
    std::vector<std::string> storage;
    storage.reserve(arguments.size() + 1);
    // argv[0] is the program name, as getopt_long skips it.
    storage.emplace_back(ProgramName);
    storage.insert(storage.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : storage)
        argv.push_back(argument.data());
    // getopt_long expects argv to end with a null pointer.
    argv.push_back(nullptr);

    static const option longOptions[] = {
        {"output", required_argument, nullptr, 'o'},
        {"plain", no_argument, nullptr, PlainOption},
        {"bom", no_argument, nullptr, BomOption},
        {"strict", no_argument, nullptr, StrictOption},
        {"help", no_argument, nullptr, 'h'},
        {"version", no_argument, nullptr, VersionOption},
        {nullptr, 0, nullptr, 0},
    };
    Options options;
    std::vector<std::string_view> given; // options that belong to one command only
    optind = 0;                          // a fresh scan, also when run more than once in a process
    opterr = 0;                          // messages go to err, not to stderr
    const int argc = static_cast<int>(storage.size());
    while (true) {
        // The leading ':' makes a missing argument come back as ':' rather than '?'.
        const int code = getopt_long(argc, argv.data(), ":o:h", longOptions, nullptr);
        if (code == -1)
            break;
        switch (code) {
        case 'o':
            // -o applies to both commands, so it is not checked later; given twice, the last wins.
            options.output = optarg;
            break;
        case PlainOption:
            options.exporting.plain = true;
            given.push_back("--plain");
            break;
        case BomOption:
            options.exporting.byteOrderMark = true;
            given.push_back("--bom");
            break;
        case StrictOption:
            options.importing.strict = true;
            given.push_back("--strict");
            break;
        // Help and version end the run before the command is checked.
        case 'h':
            PrintHelp(out);
            return Done;
        case VersionOption:
            out << ProgramName << ' ' << programinfo::Version << '\n';
            return Done;
        case ':':
            return UsageError(err,
                              "option '" + std::string(argv[optind - 1]) + "' needs an argument");
        default: // a short option names itself in optopt, a long one is the word
            return UsageError(err, "unknown option '" +
                                       (optopt != 0 ? std::string{'-', static_cast<char>(optopt)}
                                                    : std::string(argv[optind - 1])) +
                                       "'");
        }
    }

    // getopt_long moves the operands behind the options, so from optind up to the final null
    // pointer come the command and the file.
    const std::vector<std::string> operands(argv.begin() + optind, argv.end() - 1);
    if (operands.empty())
        return UsageError(err, "no command given; use export or import");
    if (operands[0] == "export")
        options.command = Command::Export;
    else if (operands[0] == "import")
        options.command = Command::Import;
    else
        return UsageError(err, "unknown command '" + operands[0] + "'; use export or import");
    // Exactly one file after the command.
    if (operands.size() < 2)
        return UsageError(err, "no file given");
    if (operands.size() > 2)
        return UsageError(err, "one file at a time; '" + operands[2] + "' is one too many");
    options.input = operands[1];
    // Checked only now, as options may come before the command word: "import --plain x.csv" gives
    // "option '--plain' does not apply to import".
    for (const std::string_view option : given) {
        const bool forExport = option != "--strict";
        if (forExport != (options.command == Command::Export))
            return UsageError(err, "option '" + std::string(option) + "' does not apply to " +
                                       operands[0]);
    }
    return options.command == Command::Export ? Export(options, out, err)
                                              : Import(options, out, err);
}

} // namespace weapontable
