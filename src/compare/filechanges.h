#pragma once

// What a save of an open table would change in its file: the differences
// DiffTables finds between the file's text and the table as a save writes
// it, kept up to date line by line as the table changes, so that a change of
// one weapon costs the comparison of that weapon, not of the whole table.

#include "documentchange.h"
#include "identifierindex.h"
#include "linelist.h"
#include "recordtable.h"
#include "tablediff.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace weaponcompare {

class ChangesAgainstFile {
public:
    // The file's whole text; every line is compared anew. False when the
    // editor would not load the text, and then there is nothing to compare.
    bool SetFileText(std::string text);
    // The file as an untitled table has it: no weapons.
    void SetNoFile();
    // The file's table; nothing when its text does not load.
    const RecordTable* File() const { return older_ ? &*older_ : nullptr; }
    // The file's text as last given.
    std::string_view FileText() const {
        return text_ ? std::string_view(*text_) : std::string_view();
    }

    // Follows a change of the table whose lines are compared.
    void Follow(const weapondata::DocumentChange& change);

    // A record of the table whose identifier an earlier one has up to case;
    // such a table is not compared (see RecordTable::Repeats). lines as for
    // Differences.
    bool TableRepeatsAnIdentifier(const weapondata::LineList& lines);

    // What DiffTables(file, TableOfSavedRecords(lines)) gives, lines being
    // the table's lines as they are after the changes followed.
    std::vector<Difference> Differences(const weapondata::LineList& lines);

private:
    struct Line {
        bool compared = false;
        int match = -1;                      // the file's record of the same identifier
        std::vector<Difference> differences; // their line numbers set when told
    };

    // Takes the table's lines anew after a reset.
    void CatchUp(const weapondata::LineList& lines);
    void Count(std::string_view line, int by);
    void Unmatch(Line& line);
    void CompareAgain();

    std::unique_ptr<std::string> text_; // what the file's table points into
    std::optional<RecordTable> older_;
    std::vector<Line> lines_;
    bool reset_ = true;        // the lines are to be taken anew
    std::vector<int> matches_; // of each of the file's records
    // The table's identifiers, and how many classes have more than one.
    weapondata::IdentifierIndex identifiers_;
    int repeatedClasses_ = 0;
};

} // namespace weaponcompare
