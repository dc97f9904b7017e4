#pragma once

// The check of one weapon file's lines by the rules the editor loads them
// with: which lines make the file fail to load and why, and which would load
// but probably not as the modder meant.

#include "recordrules.h"
#include "weaponfile.h"
#include "weaponrecord.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace weaponcheck {

enum class Severity { Error, Note, Warning };

struct Finding {
    int line; // counted from 1 as the reading rules split the text
    Severity severity;
    std::string message;
    // The field of the record that it is about, counted from 1; 0 when it is
    // about no one field (a line of the wrong field count) or does not say.
    int field = 0;

    friend bool operator==(const Finding&, const Finding&) = default;
};

// A text as a finding's message names it: in single quotes.
std::string Quoted(std::string_view text);

struct FileCheck {
    // In line order; the notes that explain an error follow it.
    std::vector<Finding> findings;
    // Field 1 of every record line of 22 fields, in file order; kept only
    // when the check is asked to (Identifiers::Keep).
    std::vector<std::string> identifiers;
    // The number of record lines of 22 fields.
    int weapons = 0;
    int errors = 0;
    int warnings = 0;

    // The editor would load the file: no line breaks the validity rule.
    bool Loads() const { return errors == 0; }
};

// Whether a check keeps the identifiers or only counts the weapons: a large
// file's identifiers take memory that a plain check does not need.
enum class Identifiers { Keep, CountOnly };

// Checks a file's whole text: its lines, a NUL byte that would hide the text
// after it, and the blocks a merge leaves where it found a conflict.
FileCheck CheckText(std::string_view text, Identifiers kept = Identifiers::Keep);

// Takes each finding as a check makes it, in the order CheckText lists them.
using FindingSink = std::function<void(const Finding&)>;

// Told that the first n bytes of the text are checked and will not be read
// again, so that their memory can go.
using CheckedUpTo = std::function<void(std::size_t n)>;

// CheckText for a large file: the findings go to found as they are made and
// the result holds none, so that a file of a million findings takes no
// memory for them. checked hears of the text behind the check now and then.
FileCheck CheckText(std::string_view text, Identifiers kept, const FindingSink& found,
                    const CheckedUpTo& checked = {});

// Checks lines one after the other by the rules CheckText checks a file's
// lines with. Each line is named by its number, counted from 1; 0 names no
// line, for lines that have none to name (a weapon added to an open table),
// and a repeated identifier's warning then names the identifier only.
class LineChecker {
public:
    // Whether an identifier that an earlier line has is warned of; a check
    // of lines taken one at a time leaves that rule to the whole table.
    enum class Repeats { Warned, Ignored };

    // With found, each finding goes there as it is made and none is kept.
    explicit LineChecker(Identifiers kept, FindingSink found = {},
                         Repeats repeats = Repeats::Warned);

    // True for a weapon's line: a record of the right field count, which
    // the check has counted.
    bool Check(std::string_view line, int number);
    // What Check read of the last line: its conflict marker, and for a
    // weapon's line its identifier (a view into that line; empty for
    // other lines).
    weapondata::ConflictMarker LastMarker() const { return lastMarker_; }
    std::string_view LastIdentifier() const { return lastIdentifier_; }
    // Sizes the identifier index for a text of this many bytes.
    void ExpectText(std::size_t bytes);
    // The findings kept so far, in the order found.
    const std::vector<Finding>& Findings() const { return check_.findings; }
    // Tells of a conflict block still open after the last line.
    FileCheck Finish();

private:
    void AddConflict(int end);
    void Add(int line, Severity severity, std::string message, int field = 0);
    void Warn(int line, weapondata::Field field, std::string message);

    Identifiers kept_;
    FindingSink found_;
    Repeats repeats_;
    FileCheck check_;
    // The line that opens the conflict block the check is in.
    std::optional<int> conflictStart_;
    int lastLine_ = 0;
    weapondata::ConflictMarker lastMarker_ = weapondata::ConflictMarker::None;
    std::string_view lastIdentifier_;
    RepeatedIdentifiers identifiers_{"line"};
};

} // namespace weaponcheck
