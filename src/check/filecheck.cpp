#include "filecheck.h"

#include "identifierrule.h"
#include "recordrules.h"
#include "tokenizer.h"
#include "valuerules.h"
#include "weaponfile.h"
#include "weaponrecord.h"

#include <algorithm>
#include <optional>

namespace weaponcheck {

using weapondata::ConflictMarker;
using weapondata::IsSeparator;
using weapondata::LineKind;

namespace {

constexpr std::string_view HiddenTextMessage = "a NUL byte; the lines after it would be lost";
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool OnlySeparators(std::string_view line) {
    return !line.empty() && std::all_of(line.begin(), line.end(), IsSeparator);
}

std::string_view WithoutOuterSeparators(std::string_view line) {
    while (!line.empty() && IsSeparator(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && IsSeparator(line.back()))
        line.remove_suffix(1);
    return line;
}

std::string KindName(LineKind kind) {
    switch (kind) {
    case LineKind::Comment:
        return "comment";
    case LineKind::Empty:
        return "empty line";
    case LineKind::Terminator:
        return "terminator";
    case LineKind::Record:
        break;
    }
    return "record";
}

// The causes of a wrong field count that can be told from the line alone.
std::vector<std::string> ExplainFieldCount(std::string_view line, bool firstLine) {
    std::vector<std::string> notes;
    if (firstLine && line.starts_with(ByteOrderMark)) {
        const LineKind hidden = weapondata::KindOf(line.substr(ByteOrderMark.size()));
        if (hidden != LineKind::Record) {
            notes.push_back("the file starts with a UTF-8 byte-order mark (bytes EF BB BF), so "
                            "this " +
                            KindName(hidden) +
                            " is read as a record; save the file without a byte-order mark");
            return notes;
        }
    }
    if (OnlySeparators(line)) {
        notes.push_back("the line holds only blanks or tabs, so it is read as a record; an empty "
                        "line must hold nothing at all");
        return notes;
    }
    const std::string_view core = WithoutOuterSeparators(line);
    const bool padded = core.size() != line.size();
    if (weapondata::EqualIgnoringCase(core, weapondata::Terminator)) {
        if (core != weapondata::Terminator)
            notes.push_back(Quoted(core) + " is read as a record; the terminator must be written " +
                            Quoted(weapondata::Terminator) + " in capital letters");
        if (padded)
            notes.push_back("blanks or tabs around the terminator make it a record; " +
                            Quoted(weapondata::Terminator) + " must stand alone on its line");
        return notes;
    }
    if (IsSeparator(line.front()) && core.starts_with(weapondata::CommentMark)) {
        notes.push_back("blanks or tabs before the '#' make this comment a record; a comment "
                        "must start with '#' as the very first character of the line");
        return notes;
    }
    if (IsSeparator(line.front()))
        notes.push_back(
            "the line starts with a blank or tab, so the identifier (field 1) is empty");
    if (IsSeparator(line.back()))
        notes.push_back("the line ends with a blank or tab, so the last field is empty");
    return notes;
}

} // namespace

LineChecker::LineChecker(Identifiers kept)
    : kept_(kept) {}

void LineChecker::Check(std::string_view line, int number) {
    lastLine_ = number;
    // A conflict left by a merge is one error, whatever its lines hold.
    const ConflictMarker marker = weapondata::ConflictMarkerOf(line);
    if (conflictStart_) {
        if (marker == ConflictMarker::End) {
            AddConflict(number);
            conflictStart_.reset();
        }
        return;
    }
    if (marker == ConflictMarker::OursStart) {
        conflictStart_ = number;
        return;
    }
    if (marker != ConflictMarker::None) {
        ++check_.errors;
        Add(number, Severity::Error,
            "left-over merge conflict marker " +
                Quoted(line.substr(0, weapondata::ConflictMarkerLength)) +
                " outside a conflict block");
        return;
    }
    if (!weapondata::IsAcceptableLine(line)) {
        ++check_.errors;
        const int fields = weapondata::GetTokenCount(line);
        Add(number, Severity::Error,
            "record has " + std::to_string(fields) + (fields == 1 ? " field" : " fields") +
                ", expected " + std::to_string(weapondata::RecordFieldCount));
        for (std::string& note : ExplainFieldCount(line, number == 1))
            Add(number, Severity::Note, std::move(note));
        return;
    }
    if (!weapondata::IsRecordLine(line))
        return;

    // The fields the warnings look at, in one walk over the line; the
    // number and name fields are judged on the way, in field order.
    std::string_view identifier;
    std::string_view fireType;
    std::string_view flags;
    std::vector<std::pair<weapondata::Field, std::string>> malformed;
    int field = 0;
    weapondata::ForEachToken(line, [&](std::string_view value) {
        switch (++field) {
        case weapondata::Identifier:
            identifier = value;
            break;
        case weapondata::FireType:
            fireType = value;
            break;
        case weapondata::Flags:
            flags = value;
            break;
        default:
            if (std::string warning = weapondata::MalformedValueWarning(
                    weapondata::FieldInfo(static_cast<weapondata::Field>(field)), value);
                !warning.empty())
                malformed.emplace_back(static_cast<weapondata::Field>(field), std::move(warning));
            break;
        }
    });
    Warn(number, weapondata::Identifier, identifiers_.Register(identifier, number));
    Warn(number, weapondata::FireType, FireTypeWarning(fireType));
    for (auto& [field, warning] : malformed)
        Warn(number, field, std::move(warning));
    Warn(number, weapondata::Flags, FlagsWarning(flags));
    ++check_.weapons;
    if (kept_ == Identifiers::Keep)
        check_.identifiers.emplace_back(identifier);
}

FileCheck LineChecker::Finish() {
    if (conflictStart_) {
        AddConflict(lastLine_);
        Add(*conflictStart_, Severity::Note,
            "the block has no closing " +
                Quoted(weapondata::ConflictMarkerLine(ConflictMarker::End)) + " line");
    }
    return std::move(check_);
}

void LineChecker::AddConflict(int end) {
    ++check_.errors;
    Add(*conflictStart_, Severity::Error,
        "unresolved merge conflict (lines " + std::to_string(*conflictStart_) + " to " +
            std::to_string(end) + ")");
}

void LineChecker::Add(int line, Severity severity, std::string message, int field) {
    check_.findings.push_back(Finding{line, severity, std::move(message), field});
}

void LineChecker::Warn(int line, weapondata::Field field, std::string message) {
    if (message.empty())
        return;
    ++check_.warnings;
    Add(line, Severity::Warning, std::move(message), field);
}

std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.append(1, '\'').append(text).append(1, '\'');
    return quoted;
}

FileCheck CheckText(std::string_view text, Identifiers kept) {
    // The lines are views into the text: a large file is not copied.
    LineChecker checker(kept);
    int number = 0;
    weapondata::ForEachLine(text, [&](std::string_view line) { checker.Check(line, ++number); });
    FileCheck check = checker.Finish();
    if (const std::optional<int> line = weapondata::LineOfHidingNul(text)) {
        ++check.errors;
        const auto after =
            std::find_if(check.findings.begin(), check.findings.end(),
                         [&](const Finding& finding) { return finding.line > *line; });
        check.findings.insert(after,
                              Finding{*line, Severity::Error, std::string(HiddenTextMessage)});
    }
    return check;
}

} // namespace weaponcheck
