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
    // Bare cells for programs other than spreadsheets. Only a cell that
    // import would unwrap keeps the formula-text form.
    bool plain = false;
    // A UTF-8 byte-order mark first, which some spreadsheets need to take
    // the text as UTF-8.
    bool byteOrderMark = false;
};

// records: record lines of 22 fields each, as WeaponDocument::Load leaves
// them.
std::string ExportTable(std::span<const std::string_view> records, const ExportOptions& options);
std::string ExportTable(const weapondata::LineList& records, const ExportOptions& options);

// A warning for every field of a record line that holds a character
// spreadsheets drop: the CSV keeps it, a spreadsheet saving the CSV does not.
// text: the whole table as read, so that the findings name their lines.
std::vector<weaponcheck::Finding> FindSpreadsheetLosses(std::string_view text);

} // namespace weapontable
