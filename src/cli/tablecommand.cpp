/*
 * Parses armorist-table's command line with getopt_long, runs export and import here, and hands
 * diff, merge and resolve to the compare commands. RunTableCommand copies the arguments into
 * writable strings and gathers each option into Options. For each option it also records in
 * GivenOption the commands that option may go with. The command is known only after the scan, from
 * the first operand, and every recorded option is then checked against it. Export loads a table by
 * the editor's rules and writes CSV or OpenDocument; import checks a spreadsheet and writes a
 * table. Both send their text through Deliver and report failure as an ExitStatus.
 */
#include "tablecommand.h"

#include "commandline.h"
#include "comparecommand.h"
#include "filecheck.h"
#include "fileservices.h"
#include "headerdate.h"
#include "mappedfile.h"
#include "opendocumentexport.h"
#include "opendocumentimport.h"
#include "programinfo.h"
#include "tableexport.h"
#include "tableimport.h"
#include "textrecords.h"
#include "weaponfile.h"

#include <algorithm>
#include <getopt.h>
#include <optional>
#include <ostream>
#include <string_view>

namespace weapontable {

namespace {

constexpr std::string_view ProgramName = TableProgramName;

// The order must match CommandNames: a command is found by its position in that array, and Only
// uses the enumerator's value as its bit.
enum class Command { Export, Import, Diff, Merge, Resolve };

// Indexed by Command, so a new command goes at the same position in both.
constexpr std::string_view CommandNames[] = {"export", "import", "diff", "merge", "resolve"};

// A set of commands, one bit each.
constexpr unsigned Only(std::initializer_list<Command> commands) {
    // Each command sets bit 1 << its enumerator value; for example Only({Export, Merge}) is 1 | 8
    // = 9, and an option applies to a command when its set ANDed with Only({command}) is not zero.
    unsigned set = 0;
    for (const Command command : commands)
        set |= 1u << static_cast<unsigned>(command);
    return set;
}

// The form of a spreadsheet file.
enum class SheetFormat { ByName, Csv, OpenDocument };

// Everything the scan gathers. command stays Export until the first operand names the real
// command. Fields for other commands keep their defaults, because a stray option is refused before
// any command runs.
struct Options {
    Command command = Command::Export;
    // ByName lets a file name decide: the output's for export, the input's for import.
    SheetFormat format = SheetFormat::ByName;
    std::string input;
    // Unset means standard output for export, import and merge, and the table itself for resolve.
    std::optional<std::string> output;
    ExportOptions exporting;
    ImportOptions importing;
    // Up to three, in the order given; RunCompareCommand copies them to ours, base and theirs in
    // that order and leaves the rest as MergeLabels holds them.
    std::vector<std::string> labels;       // merge: ours, base, theirs
    std::optional<std::string> mergedName; // merge: what conflicts are reported under
    // A vector rather than one value, so that giving both sides, or one side twice, is refused as
    // not exactly one side.
    std::vector<weaponcompare::Decision::Side> resolveSides; // resolve: --ours, --theirs
};

// An option given on the command line that belongs to some commands only.
struct GivenOption {
    std::string_view name;
    // Bits made by Only: the commands this option may be given with.
    unsigned commands;
};

void PrintUsage(std::ostream& stream) {
    stream << "Usage: " << ProgramName << " export [--plain] [--bom] [-o OUT.csv] TABLE\n"
           << "       " << ProgramName << " export [--format=ods] -o OUT.ods TABLE\n"
           << "       " << ProgramName
           << " import [--strict] [--format=F] [-o TABLE] IN.ods|IN.csv\n"
           << "       " << ProgramName << " diff OLD NEW\n"
           << "       " << ProgramName
           << " merge [-o OUT] [--name=NAME] [-L OURS [-L BASE [-L THEIRS]]] BASE OURS THEIRS\n"
           << "       " << ProgramName << " resolve --ours|--theirs [-o OUT] TABLE\n";
}

void PrintHelp(std::ostream& out) {
    PrintUsage(out);
    out << "Carry a weapon table to a spreadsheet and back without losing a byte; tell\n"
           "what changed between two tables and merge two tables field by field.\n"
           "\n"
           "  export   write the table's weapons as a spreadsheet: a header row of the\n"
           "           22 field names, then one row per weapon. OUT.ods: an OpenDocument\n"
           "           spreadsheet whose number fields are number cells showing their\n"
           "           own decimals; CSV: every cell with text is written as =\"text\",\n"
           "           which no spreadsheet changes in any language\n"
           "  import   check every cell of the spreadsheet (.ods or CSV) and write the\n"
           "           table as the editor saves it; nothing is written when a cell is\n"
           "           wrong\n"
           "  diff     print NEW:LINE: WEAPON: FIELD: OLD-VALUE -> NEW-VALUE for each\n"
           "           changed field, NEW:LINE: added WEAPON, OLD:LINE: removed WEAPON;\n"
           "           weapons are matched by identifier, letters in any case\n"
           "  merge    merge the changes that OURS and THEIRS made to BASE field by\n"
           "           field and write the table as the editor saves it; a field changed\n"
           "           differently on both sides becomes a conflict block\n"
           "  resolve  take every conflict block that merge wrote into TABLE from one side\n"
           "           and write the table as the editor saves it, over TABLE itself\n"
           "\n"
           "Options:\n"
           "  -o, --output=FILE  write to FILE (replaced safely) instead of standard output;\n"
           "                     merge: FILE may be OURS; resolve: instead of TABLE\n"
           "      --format=F     export, import: ods or csv; without it, a file name\n"
           "                     ending in .ods is an OpenDocument spreadsheet, any\n"
           "                     other CSV\n"
           "      --plain        export: bare cells, for programs other than spreadsheets\n"
           "      --bom          export: start with a UTF-8 byte-order mark\n"
           "      --strict       import: count warnings as errors\n"
           "  -L, --label=LABEL  merge: a side's label in conflict blocks and messages;\n"
           "                     the first names ours, the second base, the third theirs\n"
           "      --name=NAME    merge: report conflicts under NAME (git's %P)\n"
           "      --ours         resolve: take each conflict as ours has it\n"
           "      --theirs       resolve: take each conflict as theirs has it\n"
           "  -h, --help         show this help and exit\n"
           "      --version      show the version and exit\n"
           "\n"
           "Problems are printed as FILE:LINE: or FILE:ROW:COLUMN: error|warning|note: MESSAGE,\n"
           "conflicts as OUT:LINE: conflict: WEAPON FIELD: ours X, theirs Y, base Z.\n"
           "\n"
           "Exit status:\n"
           "  0  done; diff: no differences; merge: merged without conflicts; resolve:\n"
           "     no conflict left\n"
           "  1  export, import: refused, the table would not load or a cell is wrong\n"
           "     (nothing written); diff: the tables differ; merge: conflicts written;\n"
           "     resolve: blocks in a form merge does not write were left as they stand\n"
           "  2  a file cannot be read or written, or the command line is wrong; diff,\n"
           "     merge: a table would not load or repeats an identifier; resolve: the\n"
           "     table would not load with its conflicts resolved (nothing written)\n";
}

// Every command-line problem returns through here, printing the problem with the usage and
// returning 2.
int UsageError(std::ostream& err, std::string_view problem) {
    cli::PrintUsageError(err, ProgramName, problem, PrintUsage);
    return CannotConvert;
}

// Writes text to the output file, replacing it safely, or to out. A table
// is written as the editor's save writes it: a read-only file is made
// writable first, and stays read-only when the write fails.
int Deliver(const Options& options, std::string_view text, std::ostream& out, std::ostream& err) {
    // An import replaces a table, which a save of the editor would make
    // writable; an export writes a spreadsheet file as it is.
    return cli::DeliverOutput(options.output, text, out, err, ProgramName,
                              options.command == Command::Import)
               ? Done
               : CannotConvert;
}

// Compares the last four bytes with .ods, each byte of the path ORed with 0x20 so ASCII capitals
// match: sheet.ODS and a.Ods count. The path must be longer than the extension, so a bare .ods or
// an empty path is not OpenDocument.
bool EndsWithOds(std::string_view path) {
    constexpr std::string_view Extension = ".ods";
    return path.size() > Extension.size() &&
           std::equal(Extension.begin(), Extension.end(), path.end() - Extension.size(),
                      [](char a, char b) { return a == (b | 0x20); });
}

// The format option, or the spreadsheet file's name.
bool IsOpenDocument(const Options& options, std::string_view sheetPath) {
    // For export the sheet path is the output, so writing to standard output (an empty path) is
    // CSV unless --format=ods is given.
    return options.format == SheetFormat::ByName ? EndsWithOds(sheetPath)
                                                 : options.format == SheetFormat::OpenDocument;
}

// Refuses with 1 before anything is written when the table would not load, printing the loader's
// errors. Otherwise it reports, as findings on the input, what the chosen spreadsheet form would
// lose, then writes the export.
int Export(const Options& options, std::ostream& out, std::ostream& err) {
    const std::optional<weapondata::MappedFile> file =
        cli::ReadInputFile(options.input, ProgramName, err);
    if (!file)
        return CannotConvert;
    const std::string_view text = file->Text();
    const std::optional<std::vector<std::string_view>> records = weapondata::LoadableRecords(text);
    if (!records) {
        cli::PrintLoadErrors(err, options.input, text);
        err << ProgramName << ": " << options.input << " would not load in the editor; "
            << "nothing exported\n";
        return Refused;
    }
    if (IsOpenDocument(options, options.output.value_or(""))) {
        for (const weaponcheck::Finding& finding : FindOpenDocumentLosses(text))
            cli::PrintFinding(err, options.input, finding);
        return Deliver(options, ExportOpenDocument(*records), out, err);
    }
    // With --plain the loss findings for spreadsheets are not printed.
    if (!options.exporting.plain) {
        for (const weaponcheck::Finding& finding : FindSpreadsheetLosses(text))
            cli::PrintFinding(err, options.input, finding);
    }
    return Deliver(options, ExportTable(*records, options.exporting), out, err);
}

// A finding with row 0 belongs to no cell and is printed as PATH: alone; any other as
// PATH:ROW:COLUMN:.
void PrintCellFinding(std::ostream& err, const std::string& path, const CellFinding& finding) {
    err << path;
    if (finding.row > 0)
        err << ':' << finding.row << ':' << finding.column;
    err << ": " << cli::SeverityName(finding.severity) << ": " << finding.message << '\n';
}

// Reads the spreadsheet as OpenDocument or CSV, by --format or by the input's name, and prints
// every finding. It refuses with 1 when the result is not accepted, so only an accepted result
// becomes table text to deliver.
int Import(const Options& options, std::ostream& out, std::ostream& err) {
    ImportResult result;
    {
        const std::optional<weapondata::MappedFile> csv =
            cli::ReadInputFile(options.input, ProgramName, err);
        if (!csv)
            return CannotConvert;
        result = IsOpenDocument(options, options.input)
                     ? ImportOpenDocument(csv->Text(), options.importing)
                     : ImportTable(csv->Text(), options.importing);
    }
    for (const CellFinding& finding : result.findings)
        PrintCellFinding(err, options.input, finding);
    if (!result.Accepted()) {
        err << ProgramName << ": " << options.input << ": "
            << cli::Counted(static_cast<std::size_t>(result.errors), "error");
        // Warnings are counted in the message only when there are some.
        if (result.warnings > 0)
            err << ", " << cli::Counted(static_cast<std::size_t>(result.warnings), "warning");
        err << "; nothing written\n";
        return Refused;
    }
    // What the editor's save writes: header with today's date, records,
    // terminator.
    const std::string table =
        weapondata::WrittenFileText(result.Records(), weapondata::CurrentHeaderDate());
    // The import result, records and findings, is cleared before delivery; the table string
    // already holds all that is written.
    result = {};
    return Deliver(options, table, out, err);
}

// Long-only options get codes from 256 up, past any byte a short option letter can be, so
// getopt_long's return values cannot be mistaken for 'o', 'L' or 'h'.
enum OptionCode : int {
    PlainOption = 256,
    BomOption,
    StrictOption,
    NameOption,
    OursOption,
    TheirsOption,
    VersionOption,
    FormatOption
};

// Diff takes its operands as DiffRequestOf reads them, git's call included. Resolve needs exactly
// one side and exactly one table. Anything else reaching here is merge, which needs exactly three
// tables in the order BASE OURS THEIRS.
int RunCompareCommand(const Options& options, const std::vector<std::string>& files,
                      std::ostream& out, std::ostream& err) {
    if (options.command == Command::Diff) {
        const std::optional<DiffRequest> request = DiffRequestOf(files);
        if (!request)
            return UsageError(err, "diff compares two tables: OLD NEW");
        return RunDiff(*request, out, err);
    }
    if (options.command == Command::Resolve) {
        if (options.resolveSides.size() != 1)
            return UsageError(err, "resolve takes one side: --ours or --theirs");
        if (files.size() != 1)
            return UsageError(err, "resolve takes one table");
        return RunResolve({files[0], options.resolveSides[0], options.output}, out, err);
    }
    if (files.size() != 3)
        return UsageError(err, "merge takes three tables: BASE OURS THEIRS");
    MergeRequest request{files[0], files[1], files[2], options.output, options.mergedName, {}};
    // Each -L given replaces one label in the order ours, base, theirs: -L A -L B sets ours and
    // base and leaves theirs as MergeLabels holds it.
    std::string* const labels[] = {&request.labels.ours, &request.labels.base,
                                   &request.labels.theirs};
    for (std::size_t index = 0; index < options.labels.size(); ++index)
        *labels[index] = options.labels[index];
    return RunMerge(request, out, err);
}

} // namespace

// GNU getopt_long by default moves operands after the options, so options may stand before or
// after the command word. Every command-line problem returns 2 before any file is read.
int RunTableCommand(const std::vector<std::string>& arguments, std::ostream& out,
                    std::ostream& err) {
    // getopt_long wants writable C strings; the arguments stay bytes.
    std::vector<std::string> storage;
    storage.reserve(arguments.size() + 1);
    // argv[0] is the program name; getopt_long skips it, and the operands below start at optind,
    // past it.
    storage.emplace_back(ProgramName);
    storage.insert(storage.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : storage)
        argv.push_back(argument.data());
    // getopt_long expects argv to end in a null pointer; the operands below stop before it.
    argv.push_back(nullptr);

    // Each long option maps to its short letter or to an OptionCode; the all-null entry ends the
    // table.
    static const option longOptions[] = {
        {"output", required_argument, nullptr, 'o'},
        {"plain", no_argument, nullptr, PlainOption},
        {"bom", no_argument, nullptr, BomOption},
        {"strict", no_argument, nullptr, StrictOption},
        {"format", required_argument, nullptr, FormatOption},
        {"label", required_argument, nullptr, 'L'},
        {"name", required_argument, nullptr, NameOption},
        {"ours", no_argument, nullptr, OursOption},
        {"theirs", no_argument, nullptr, TheirsOption},
        {"help", no_argument, nullptr, 'h'},
        {"version", no_argument, nullptr, VersionOption},
        {nullptr, 0, nullptr, 0},
    };
    Options options;
    std::vector<GivenOption> given; // options that belong to some commands only
    optind = 0;                     // a fresh scan, also when run more than once in a process
    opterr = 0;                     // messages go to err, not to stderr
    const int argc = static_cast<int>(storage.size());
    while (true) {
        // The leading ':' in the short-option string makes a missing argument return ':' instead
        // of '?', so the two problems get different messages.
        const int code = getopt_long(argc, argv.data(), ":o:L:h", longOptions, nullptr);
        if (code == -1)
            break;
        switch (code) {
        case 'o':
            options.output = optarg;
            // Recorded rather than checked, because the command is not known until the scan ends;
            // the last -o given wins.
            given.push_back(
                {"-o", Only({Command::Export, Command::Import, Command::Merge, Command::Resolve})});
            break;
        case PlainOption:
            options.exporting.plain = true;
            given.push_back({"--plain", Only({Command::Export})});
            break;
        case BomOption:
            options.exporting.byteOrderMark = true;
            given.push_back({"--bom", Only({Command::Export})});
            break;
        case StrictOption:
            options.importing.strict = true;
            given.push_back({"--strict", Only({Command::Import})});
            break;
        case FormatOption:
            // An unknown format is refused at once, so only a known one reaches the record for the
            // command check.
            if (std::string_view(optarg) == "ods")
                options.format = SheetFormat::OpenDocument;
            else if (std::string_view(optarg) == "csv")
                options.format = SheetFormat::Csv;
            else
                return UsageError(err,
                                  "unknown format '" + std::string(optarg) + "'; use ods or csv");
            given.push_back({"--format", Only({Command::Export, Command::Import})});
            break;
        case 'L':
            // A fourth -L is refused; three labels fill ours, base and theirs.
            if (options.labels.size() == 3)
                return UsageError(err, "at most three labels: ours, base and theirs");
            // A label stands on its marker's line.
            if (std::string_view(optarg).find_first_of("\r\n") != std::string_view::npos)
                return UsageError(err, "a label cannot hold a line break");
            options.labels.emplace_back(optarg);
            given.push_back({"-L", Only({Command::Merge})});
            break;
        case NameOption:
            options.mergedName = optarg;
            given.push_back({"--name", Only({Command::Merge})});
            break;
        case OursOption:
        case TheirsOption:
            // Each --ours or --theirs is kept in order, so repeating one is caught later as more
            // than one side.
            options.resolveSides.push_back(code == OursOption
                                               ? weaponcompare::Decision::Side::Ours
                                               : weaponcompare::Decision::Side::Theirs);
            given.push_back({code == OursOption ? "--ours" : "--theirs", Only({Command::Resolve})});
            break;
        case 'h':
            PrintHelp(out);
            return Done;
        case VersionOption:
            out << ProgramName << ' ' << programinfo::Version << '\n';
            return Done;
        case ':':
            // optind has already moved past the option that lacked its argument, so argv[optind -
            // 1] is that option's word.
            return UsageError(err,
                              "option '" + std::string(argv[optind - 1]) + "' needs an argument");
        default: // a short option names itself in optopt, a long one is the word
            return UsageError(err, "unknown option '" +
                                       (optopt != 0 ? std::string{'-', static_cast<char>(optopt)}
                                                    : std::string(argv[optind - 1])) +
                                       "'");
        }
    }

    // After the scan the operands run from optind to the entry before the null pointer: for merge
    // -o out BASE OURS THEIRS they are merge, BASE, OURS and THEIRS.
    const std::vector<std::string> operands(argv.begin() + optind, argv.end() - 1);
    if (operands.empty())
        return UsageError(err, "no command given; use export, import, diff, merge or resolve");
    // Only the exact lower-case word counts, and its index in CommandNames is its Command value.
    const auto named = std::find(std::begin(CommandNames), std::end(CommandNames), operands[0]);
    if (named == std::end(CommandNames))
        return UsageError(err, "unknown command '" + operands[0] +
                                   "'; use export, import, diff, merge or resolve");
    options.command = static_cast<Command>(named - std::begin(CommandNames));
    // For example export --strict is refused here, since --strict's set holds only Import.
    for (const GivenOption& option : given) {
        if ((option.commands & Only({options.command})) == 0)
            return UsageError(err, "option '" + std::string(option.name) + "' does not apply to " +
                                       operands[0]);
    }
    const std::vector<std::string> files(operands.begin() + 1, operands.end());
    // Diff, merge and resolve read their own files and check their own operand counts; export and
    // import go on below with exactly one file.
    switch (options.command) {
    case Command::Diff:
    case Command::Merge:
    case Command::Resolve:
        return RunCompareCommand(options, files, out, err);
    case Command::Export:
    case Command::Import:
        break;
    }
    if (files.empty())
        return UsageError(err, "no file given");
    if (files.size() > 1)
        return UsageError(err, "one file at a time; '" + files[1] + "' is one too many");
    options.input = files[0];
    // An OpenDocument export, chosen by --format=ods or by an output name ending in .ods, is
    // refused with --plain or --bom. This is checked only here, once the output form is known,
    // after those options already passed the check for export.
    if (options.command == Command::Export &&
        IsOpenDocument(options, options.output.value_or(""))) {
        for (const GivenOption& option : given) {
            if (option.name == "--plain" || option.name == "--bom")
                return UsageError(err,
                                  "option '" + std::string(option.name) +
                                      "' applies to CSV only, not to an OpenDocument spreadsheet");
        }
    }
    return options.command == Command::Export ? Export(options, out, err)
                                              : Import(options, out, err);
}

} // namespace weapontable
