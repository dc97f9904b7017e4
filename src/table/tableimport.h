#pragma once

// A spreadsheet's CSV back into the record lines of a weapon table. Every
// cell is checked and every problem reported with its row and column, as a
// spreadsheet counts them (the header is row 1).

#include "filecheck.h"
#include "weaponrecord.h"

#include <string>
#include <string_view>
#include <vector>

namespace weapontable {

struct ImportOptions {
    // Warnings count as errors.
    bool strict = false;
};

struct CellFinding {
    int row;
    int column;
    weaponcheck::Severity severity;
    std::string message;

    friend bool operator==(const CellFinding&, const CellFinding&) = default;
};

struct ImportResult {
    // The record lines, fields joined by single blanks, one after the other;
    // empty when refused.
    std::string recordText;
    // Where each record line ends in recordText.
    std::vector<std::size_t> recordEnds;
    // By row, then column.
    std::vector<CellFinding> findings;
    int errors = 0;
    int warnings = 0;

    bool Accepted() const { return errors == 0; }

    // The record lines as views into recordText.
    std::vector<std::string_view> Records() const;
};

// csv: UTF-8, a byte-order mark first or not; cells bare or in the
// formula-text form ="...".
ImportResult ImportTable(std::string_view csv, const ImportOptions& options);

// The field names in the order of the header row, joined by commas.
std::string HeaderRowText();

// A row in which more than half the cells hold their column's field name
// names the fields as the header row does; import refuses it after row 1.
constexpr int FieldNamesOfAHeaderRow = weapondata::RecordFieldCount / 2 + 1;

// Whether text, in column (counted from 1), is that column's field name.
bool IsFieldName(int column, std::string_view text);

} // namespace weapontable
