#pragma once

// A loaded weapon table as CSV for spreadsheets: a header row of the 22 field
// names, then one row per record in file order, each field one cell. Bytes
// become characters one to one (Latin-1), so nothing is lost.

#include "filecheck.h"
#include "linelist.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace weapontable {

struct ExportOptions {
    // Without it every cell with text is written as formula text, so that no
    // spreadsheet in any language takes it for anything else. With it, bare
    // cells for programs other than spreadsheets: only a cell that import
    // would unwrap, or refuse as a spreadsheet's error value, keeps the
    // formula-text form.
    bool plain = false;
    // A UTF-8 byte-order mark first, which some spreadsheets need to take
    // the text as UTF-8.
    bool byteOrderMark = false;
};

// records: record lines of 22 fields each, as WeaponDocument::Load leaves
// them.
std::string ExportTable(std::span<const std::string_view> records, const ExportOptions& options);
std::string ExportTable(const weapondata::LineList& records, const ExportOptions& options);

// A warning for every field of a record line that a spreadsheet cannot give
// back as it was, naming the field's cell: a field that holds a character
// spreadsheets drop, one too long for formula text, one that has the form of
// formula text itself, and one that reads as a spreadsheet's error value.
// The CSV keeps each of them; a spreadsheet saving it does not, or import
// refuses what it saved. text: the whole table as read, so that the findings
// name their lines.
std::vector<weaponcheck::Finding> FindSpreadsheetLosses(std::string_view text);

} // namespace weapontable
