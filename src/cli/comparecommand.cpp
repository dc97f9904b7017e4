/*
 * Compares, merges and resolves weapon tables for armorist-table. DiffRequestOf turns either two
 * paths, or the seven or nine operands that Git passes an external diff program, into a
 * DiffRequest. Each Run function loads its inputs through LoadInput, which refuses a table that
 * would not load or that repeats an identifier. It then works with the weaponcompare functions and
 * reports differences, conflicts or blocks left unresolved. The records are views into mapped
 * files, so the inputs are released in an inner scope before the output may replace one of them.
 */
#include "comparecommand.h"

#include "commandline.h"
#include "filecheck.h"
#include "fileservices.h"
#include "headerdate.h"
#include "mappedfile.h"
#include "recordtable.h"
#include "tablecommand.h"
#include "tablediff.h"
#include "weaponfile.h"

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string_view>

namespace weapontable {

namespace {

using weaponcompare::RecordTable;

// Git passes "." for the hash and mode of a side where the file is missing.
bool IsGitField(std::string_view text, bool (*allowed)(char)) {
    // For example, "100644" with IsOctalDigit and "." pass, while "" and "10064x" do not.
    return text == "." || (!text.empty() && std::all_of(text.begin(), text.end(), allowed));
}

bool IsOctalDigit(char c) {
    return c >= '0' && c <= '7';
}

bool IsHexDigit(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// An input table: the mapped file and its records, which are views into it.
struct InputTable {
    // file is declared before records, so it is destroyed after the views into it; for a missing
    // side it stays empty.
    std::optional<weapondata::MappedFile> file;
    RecordTable records;
};

// Reads and loads the table at path, or explains on err why it cannot be
// compared, ending with "...; nothing <refused>".
std::optional<InputTable> LoadInput(const std::string& path, const std::string& name, bool missing,
                                    std::string_view refused, std::ostream& err) {
    InputTable input;
    std::string_view text;
    // A side that Git reports missing is not read; it is loaded from empty text.
    if (!missing) {
        std::optional<weapondata::MappedFile> read =
            cli::ReadInputFile(path, TableProgramName, err);
        if (!read)
            return std::nullopt;
        // The mapped file is moved into input before Text is taken, so text views the copy that
        // the returned table keeps.
        text = input.file.emplace(std::move(*read)).Text();
    }
    std::optional<RecordTable> records = weaponcompare::TableOfText(text);
    if (!records) {
        cli::PrintLoadErrors(err, name, text);
        err << TableProgramName << ": " << name << " would not load in the editor; nothing "
            << refused << '\n';
        return std::nullopt;
    }
    if (!records->Repeats().empty()) {
        // Each repeat is printed as an error; an identical identifier names the earlier line, and
        // one that differs only in case also names the identifier it matches.
        for (const weaponcompare::RepeatedIdentifier& repeat : records->Repeats()) {
            const std::string first = std::to_string(repeat.firstLine);
            const std::string what = repeat.identifier == repeat.first
                                         ? "is also on line " + first
                                         : "differs only in case from " +
                                               weaponcheck::Quoted(repeat.first) + " on line " +
                                               first;
            cli::PrintFinding(
                err, name,
                {repeat.line, weaponcheck::Severity::Error,
                 "identifier " + weaponcheck::Quoted(repeat.identifier) + " " + what +
                     "; weapons are matched by identifier, so each must be unique up to case"});
        }
        err << TableProgramName << ": " << name << " repeats identifiers; nothing " << refused
            << '\n';
        return std::nullopt;
    }
    input.records = std::move(*records);
    return input;
}

// The blocks left in the record lines of a written table, by their lines in
// the written file.
std::vector<weaponcompare::LineSpan> BlocksAsWritten(const std::vector<std::string_view>& lines) {
    using weapondata::ConflictMarker;
    std::vector<weaponcompare::LineSpan> blocks;
    std::optional<int> start;
    // Record line index i is line HeaderLineCount + i + 1 of the written file; a block runs from
    // an OursStart marker to the next End, other markers are ignored, and a block still open at
    // the end is not reported.
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const int number = weapondata::HeaderLineCount + static_cast<int>(index) + 1;
        const ConflictMarker marker = weapondata::ConflictMarkerOf(lines[index]);
        if (!start && marker == ConflictMarker::OursStart) {
            start = number;
        } else if (start && marker == ConflictMarker::End) {
            blocks.push_back({*start, number});
            start.reset();
        }
    }
    return blocks;
}

} // namespace

std::optional<DiffRequest> DiffRequestOf(const std::vector<std::string>& operands) {
    // Two operands are a plain comparison that names each table by its own path.
    if (operands.size() == 2)
        return DiffRequest{operands[0], operands[1], operands[0], operands[1]};
    // Seven operands come from Git for a change, nine for a rename, where operands[7] is the new
    // path.
    if (operands.size() != 7 && operands.size() != 9)
        return std::nullopt;
    // Hashes must be hex digits and modes octal digits, or "."; anything else is not taken as a
    // Git call, and gives nothing.
    if (!IsGitField(operands[2], IsHexDigit) || !IsGitField(operands[3], IsOctalDigit) ||
        !IsGitField(operands[5], IsHexDigit) || !IsGitField(operands[6], IsOctalDigit))
        return std::nullopt;
    const std::string& newPath = operands.size() == 9 ? operands[7] : operands[0];
    // The Git names get a/ and b/ prefixes, and a side whose mode is "." is marked missing.
    return DiffRequest{
        operands[1],        operands[4], "a/" + operands[0], "b/" + newPath, operands[3] == ".",
        operands[6] == ".", true};
}

int RunDiff(const DiffRequest& request, std::ostream& out, std::ostream& err) {
    const std::optional<InputTable> older =
        LoadInput(request.older, request.olderName, request.olderMissing, "compared", err);
    if (!older)
        return CannotConvert;
    const std::optional<InputTable> newer =
        LoadInput(request.newer, request.newerName, request.newerMissing, "compared", err);
    if (!newer)
        return CannotConvert;
    const std::vector<weaponcompare::Difference> differences =
        weaponcompare::DiffTables(older->records, newer->records);
    for (const weaponcompare::Difference& difference : differences) {
        const bool removed = difference.kind == weaponcompare::Difference::Kind::Removed;
        // A removed record is named by the older table and its line, and every other kind by the
        // newer table.
        out << (removed ? request.olderName : request.newerName) << ':' << difference.line << ": "
            << weaponcompare::DescribeDifference(difference) << '\n';
    }
    // Differences change the status only for a direct comparison; a Git call gives Done either
    // way.
    return differences.empty() || request.fromGit ? Done : TablesDiffer;
}

int RunMerge(const MergeRequest& request, std::ostream& out, std::ostream& err) {
    std::string text;
    std::vector<weaponcompare::Conflict> conflicts;
    {
        // Any of the three inputs that does not load stops the merge before anything is written.
        const std::optional<InputTable> base =
            LoadInput(request.base, request.base, false, "merged", err);
        if (!base)
            return CannotConvert;
        const std::optional<InputTable> ours =
            LoadInput(request.ours, request.ours, false, "merged", err);
        if (!ours)
            return CannotConvert;
        const std::optional<InputTable> theirs =
            LoadInput(request.theirs, request.theirs, false, "merged", err);
        if (!theirs)
            return CannotConvert;
        weaponcompare::MergedTable merged = weaponcompare::MergeTables(
            base->records, ours->records, theirs->records, request.labels);
        const std::vector<std::string_view> lines(merged.lines.begin(), merged.lines.end());
        text = weapondata::WrittenFileText(lines, weapondata::CurrentHeaderDate());
        conflicts = std::move(merged.conflicts);
    } // the inputs are unmapped before the output may replace one of them
    // As the editor's save: a file is made writable first, replaced safely,
    // and keeps its permission bits when the write fails.
    if (!cli::DeliverOutput(request.output, text, out, err, TableProgramName, true))
        return CannotConvert;
    // Conflicts are reported under the given name, else under the output path, else under "-" for
    // standard output.
    const std::string name = request.name ? *request.name : request.output.value_or("-");
    for (const weaponcompare::Conflict& conflict : conflicts)
        err << name << ':' << conflict.line
            << ": conflict: " << weaponcompare::DescribeConflict(conflict, request.labels) << '\n';
    // Conflicted comes only after the merged table, conflict blocks and all, has been delivered.
    return conflicts.empty() ? Done : Conflicted;
}

int RunResolve(const ResolveRequest& request, std::ostream& out, std::ostream& err) {
    std::string text;
    std::vector<weaponcompare::LineSpan> left;
    {
        const std::optional<weapondata::MappedFile> file =
            cli::ReadInputFile(request.table, TableProgramName, err);
        if (!file)
            return CannotConvert;
        // Read gives nothing for a table that would not load even with its conflicts resolved; the
        // load errors printed are those of the text as it stands.
        std::optional<weaponcompare::ConflictedTable> table =
            weaponcompare::ConflictedTable::Read(file->Text());
        if (!table) {
            cli::PrintLoadErrors(err, request.table, file->Text());
            err << TableProgramName << ": " << request.table
                << " would not load in the editor with its conflicts resolved; nothing "
                   "resolved\n";
            return CannotConvert;
        }
        // Nothing to resolve: the table stays as it is, and an output named
        // gets it as any other table resolved.
        if (table->Rows().empty() && table->OtherBlocks().empty() && !request.output)
            return Done;
        // Every conflict row is decided for request.side; the blocks that BlocksAsWritten then
        // finds in the written lines are reported as unresolved.
        table->DecideAll(request.side);
        const std::vector<std::string> lines = table->Lines();
        const std::vector<std::string_view> views(lines.begin(), lines.end());
        text = weapondata::WrittenFileText(views, weapondata::CurrentHeaderDate());
        left = BlocksAsWritten(views);
    } // the table is unmapped before it is replaced
    // Without an output path the table file itself is replaced.
    if (!cli::DeliverOutput(request.output.value_or(request.table), text, out, err,
                            TableProgramName, true))
        return CannotConvert;
    for (const weaponcompare::LineSpan& block : left)
        cli::PrintFinding(err, request.table,
                          {block.first, weaponcheck::Severity::Error,
                           "unresolved merge conflict (lines " + std::to_string(block.first) +
                               " to " + std::to_string(block.last) +
                               ") is not in the form a merge writes; left as it stands"});
    // Conflicted means blocks were left, though the file has been written all the same.
    return left.empty() ? Done : Conflicted;
}

} // namespace weapontable
