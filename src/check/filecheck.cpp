#include "filecheck.h"

#include "integerconversion.h"
#include "tokenizer.h"
#include "weaponfile.h"
#include "weaponrecord.h"

#include <algorithm>
#include <unordered_map>

namespace weaponcheck {

using weapondata::IsSeparator;
using weapondata::LineKind;

namespace {

constexpr std::string_view HiddenTextMessage = "a NUL byte; the lines after it would be lost";
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only ASCII letters are folded: the file's encoding is unknown.
std::string AsciiFolded(std::string_view text) {
    std::string folded(text);
    std::transform(folded.begin(), folded.end(), folded.begin(), AsciiLower);
    return folded;
}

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

std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.append(1, '\'').append(text).append(1, '\'');
    return quoted;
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
    if (AsciiFolded(core) == AsciiFolded(weapondata::Terminator)) {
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

std::string FireTypeMessage(std::string_view fireType) {
    std::string keywords;
    for (const auto& choice : weapondata::FireTypeChoices)
        keywords += (keywords.empty() ? "" : ", ") + std::string(choice.keyword);
    const auto& fallback = weapondata::FireTypeChoices[0];
    return "fire type " + Quoted(fireType) + " is not one of " + keywords +
           "; the editor shows it as " + std::string(fallback.caption) +
           " and keeps it unless another fire type is chosen";
}

std::string FlagsMessage(std::string_view flags) {
    return "Flags value " + Quoted(flags) +
           " is not a 32-bit integer (decimal, or hexadecimal after $, x or 0x); the editor "
           "cannot show its flags and keeps it unless a flag is changed";
}

// Where each identifier, and each identifier up to case, occurred first.
class IdentifierIndex {
public:
    // The warning for a repeated identifier; empty for a new one.
    std::string Register(const std::string& identifier, int line) {
        const auto [exact, exactIsNew] = firstExact_.try_emplace(identifier, line);
        const auto [folded, foldedIsNew] =
            firstFolded_.try_emplace(AsciiFolded(identifier), First{line, identifier});
        if (!exactIsNew)
            return "identifier " + Quoted(identifier) + " is already used on line " +
                   std::to_string(exact->second);
        if (!foldedIsNew)
            return "identifier " + Quoted(identifier) + " differs only in case from " +
                   Quoted(folded->second.identifier) + " on line " +
                   std::to_string(folded->second.line);
        return {};
    }

private:
    struct First {
        int line;
        std::string identifier;
    };
    std::unordered_map<std::string, int> firstExact_;
    std::unordered_map<std::string, First> firstFolded_;
};

} // namespace

FileCheck CheckLines(const weapondata::LineList& lines) {
    FileCheck check;
    IdentifierIndex identifiers;
    const auto add = [&check](int line, Severity severity, std::string message) {
        check.findings.push_back(Finding{line, severity, std::move(message)});
    };
    for (int index = 0; index < lines.Count(); ++index) {
        const std::string& line = lines[index];
        const int number = index + 1;
        if (!weapondata::IsAcceptableLine(line)) {
            ++check.errors;
            const int fields = weapondata::GetTokenCount(line);
            add(number, Severity::Error,
                "record has " + std::to_string(fields) + (fields == 1 ? " field" : " fields") +
                    ", expected " + std::to_string(weapondata::RecordFieldCount));
            for (std::string& note : ExplainFieldCount(line, index == 0))
                add(number, Severity::Note, std::move(note));
            continue;
        }
        if (!weapondata::IsRecordLine(line))
            continue;

        std::string identifier = weapondata::GetToken(line, weapondata::Identifier);
        if (std::string repeated = identifiers.Register(identifier, number); !repeated.empty()) {
            ++check.warnings;
            add(number, Severity::Warning, std::move(repeated));
        }
        const std::string_view fireType = weapondata::TokenView(line, weapondata::FireType);
        if (weapondata::FireTypeIndexOf(fireType) == 0 &&
            fireType != weapondata::FireTypeKeywordOf(0)) {
            ++check.warnings;
            add(number, Severity::Warning, FireTypeMessage(fireType));
        }
        const std::string_view flags = weapondata::TokenView(line, weapondata::Flags);
        if (!weapondata::ToInt32(flags)) {
            ++check.warnings;
            add(number, Severity::Warning, FlagsMessage(flags));
        }
        check.identifiers.push_back(std::move(identifier));
    }
    return check;
}

FileCheck CheckText(std::string_view text) {
    weapondata::LineList lines;
    lines.SetText(text);
    FileCheck check = CheckLines(lines);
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
