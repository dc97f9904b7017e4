#pragma once

// A weapon table's records found by identifier, letters compared without
// regard to case as the editor compares identifiers: what two tables are
// compared and three merged on.

#include "identifierindex.h"
#include "linelist.h"
#include "textrecords.h"
#include "weaponrecord.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace weaponcompare {

using weapondata::NumberedRecord;

// The fields of a record line, by field number - 1.
using RecordFields = std::array<std::string_view, weapondata::RecordFieldCount>;

// The fields of a record line of 22 fields, as views into the line.
RecordFields FieldsOf(std::string_view line);

// The record line of these fields in normal form: joined by single blanks.
std::string JoinFields(const RecordFields& fields);

// A record whose identifier equals that of an earlier record up to case.
struct RepeatedIdentifier {
    std::string_view identifier;
    int line;
    std::string_view first; // as the earlier record has it
    int firstLine;
};

class RecordTable {
public:
    // A table without records, such as the file behind an untitled document.
    RecordTable()
        : RecordTable(std::vector<NumberedRecord>{}) {}
    // The records in table order, each a line of 22 fields. The views must
    // outlive the table.
    explicit RecordTable(std::vector<NumberedRecord> records);

    std::size_t Count() const { return records_.size(); }
    const NumberedRecord& operator[](std::size_t index) const { return records_[index]; }
    std::string_view IdentifierAt(std::size_t index) const { return identifiers_[index]; }

    // The index of the first record whose identifier equals identifier up to
    // case; nothing when there is none.
    std::optional<std::size_t> Find(std::string_view identifier) const;

    // Every record whose identifier another one before it has, up to case.
    // Tables that have one are refused by diff and merge: which two records
    // belong together would be a guess.
    const std::vector<RepeatedIdentifier>& Repeats() const { return repeats_; }

private:
    std::vector<NumberedRecord> records_;
    std::vector<std::string_view> identifiers_;
    // The records by identifier, each place an index into records_.
    weapondata::IdentifierIndex index_;
    std::vector<RepeatedIdentifier> repeats_;
};

// The records of a file's whole text as the editor loads them, numbered by
// their lines; nothing when the editor would not load the text. The table
// refers to text.
std::optional<RecordTable> TableOfText(std::string_view text);

// An open document's record lines as a save would write them, numbered by
// their lines in the written file. The table refers to records.
RecordTable TableOfSavedRecords(const weapondata::LineList& records);

} // namespace weaponcompare
