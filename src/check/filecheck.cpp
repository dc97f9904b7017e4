#include "filecheck.h"

#include "casefolding.h"
#include "recordrules.h"
#include "tokenizer.h"
#include "valuerules.h"
#include "weaponfile.h"
#include "weaponrecord.h"

#include <algorithm>
#include <array>
#include <bit>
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

// Where a piece of about size bytes from start ends: after the line break
// that follows, a CR LF kept whole, or at the end of the text.
std::size_t PieceEnd(std::string_view text, std::size_t start, std::size_t size) {
    if (text.size() - start <= size)
        return text.size();
    std::size_t end = text.find_first_of("\r\n", start + size);
    if (end == std::string_view::npos)
        return text.size();
    if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
        ++end;
    return end + 1;
}

} // namespace

LineChecker::LineChecker(Identifiers kept, FindingSink found, Repeats repeats)
    : kept_(kept)
    , found_(std::move(found))
    , repeats_(repeats) {}

bool LineChecker::Check(std::string_view line, int number) {
    lastLine_ = number;
    lastIdentifier_ = {};
    // A conflict left by a merge is one error, whatever its lines hold.
    const ConflictMarker marker = weapondata::ConflictMarkerOf(line);
    lastMarker_ = marker;
    if (conflictStart_) {
        if (marker == ConflictMarker::End) {
            AddConflict(number);
            conflictStart_.reset();
        }
        return false;
    }
    if (marker == ConflictMarker::OursStart) {
        conflictStart_ = number;
        return false;
    }
    // The load rule's judgement, which splits a record's fields in the
    // same walk.
    std::array<std::string_view, weapondata::RecordFieldCount> fields;
    int count = 0;
    const weapondata::LineVerdict verdict = weapondata::JudgeLine(line, fields, count);
    if (verdict == weapondata::LineVerdict::Marker) {
        ++check_.errors;
        Add(number, Severity::Error,
            "left-over merge conflict marker " +
                Quoted(line.substr(0, weapondata::ConflictMarkerLength)) +
                " outside a conflict block");
        return false;
    }
    if (verdict == weapondata::LineVerdict::Dropped)
        return false;
    if (verdict == weapondata::LineVerdict::FieldCount) {
        ++check_.errors;
        Add(number, Severity::Error,
            "record has " + std::to_string(count) + (count == 1 ? " field" : " fields") +
                ", expected " + std::to_string(weapondata::RecordFieldCount));
        for (std::string& note : ExplainFieldCount(line, number == 1))
            Add(number, Severity::Note, std::move(note));
        return false;
    }

    // The identifier's place in the index is fetched from memory while the
    // values are judged. The warning for a value is only made for one that
    // is not of its kind.
    const std::string_view identifier = fields[weapondata::Identifier - 1];
    const std::uint32_t identifierHash =
        repeats_ == Repeats::Warned ? identifiers_.Prefetch(identifier) : 0;
    const std::uint32_t malformed = weapondata::MalformedTextFields(fields);
    if (repeats_ == Repeats::Warned)
        Warn(number, weapondata::Identifier,
             identifiers_.Register(identifier, number, identifierHash));
    Warn(number, weapondata::FireType, FireTypeWarning(fields[weapondata::FireType - 1]));
    for (std::uint32_t rest = malformed; rest != 0; rest &= rest - 1) {
        const auto index = static_cast<std::size_t>(std::countr_zero(rest));
        const weapondata::RecordField& info = weapondata::RecordFields[index];
        Warn(number, info.field, weapondata::NotWellFormedMessage(info, fields[index]));
    }
    Warn(number, weapondata::Flags, FlagsWarning(fields[weapondata::Flags - 1]));
    ++check_.weapons;
    lastIdentifier_ = identifier;
    if (kept_ == Identifiers::Keep)
        check_.identifiers.emplace_back(identifier);
    return true;
}

void LineChecker::ExpectText(std::size_t bytes) {
    // Weapons' lines are over a hundred bytes long; an index sized for one
    // in 128 bytes takes at most a quarter of the text's size.
    identifiers_.Reserve(bytes / 128);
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
    if (found_)
        found_(Finding{line, severity, std::move(message), field});
    else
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
    FileCheck check;
    FileCheck counted = CheckText(
        text, kept, [&check](const Finding& finding) { check.findings.push_back(finding); });
    counted.findings = std::move(check.findings);
    return counted;
}

FileCheck CheckText(std::string_view text, Identifiers kept, const FindingSink& found,
                    const CheckedUpTo& checked) {
    // The lines are views into the text: a large file is not copied. They
    // are split in pieces of whole lines, each piece by the reading rules,
    // so that the text behind can be let go; the first NUL ends the text.
    constexpr std::size_t PieceSize = std::size_t{1} << 20;
    LineChecker checker(kept, found);
    checker.ExpectText(text.size());
    int number = 0;
    bool nul = false;
    for (std::size_t start = 0; start < text.size() && !nul;) {
        const std::size_t end = PieceEnd(text, start, PieceSize);
        const std::string_view piece = text.substr(start, end - start);
        nul = piece.find('\0') != std::string_view::npos;
        weapondata::ForEachLine(piece,
                                [&](std::string_view line) { checker.Check(line, ++number); });
        if (checked)
            checked(end);
        start = end;
    }
    FileCheck check = checker.Finish();
    // The lines after a NUL are never read, so its finding comes last.
    if (const std::optional<int> line = nul ? weapondata::LineOfHidingNul(text) : std::nullopt) {
        ++check.errors;
        found(Finding{*line, Severity::Error, std::string(HiddenTextMessage)});
    }
    return check;
}

} // namespace weaponcheck
