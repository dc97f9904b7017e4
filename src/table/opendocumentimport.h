#pragma once

// An OpenDocument spreadsheet (.ods) back into the record lines of a weapon
// table, with the checks of a CSV import. A text cell gives its text; a
// number cell gives its value written with the decimals of its own number
// format as the file stores it (never the shown text, which depends on the
// spreadsheet's language); a formula cell gives its stored result. Rows and
// columns are counted as the spreadsheet shows them.
//
// The file is not trusted: an archive that inflates past a limit in
// proportion to its size, an entry outside the archive's root, XML with a
// document type (entities, external references), a missing or second
// sheet, a run of repeated rows or cells that would not fit, and merged
// cells are each refused with a message, reading only as much as it takes.

#include "tableimport.h"

#include <string_view>

namespace weapontable {

// A finding of row 0 is about the file as a whole. The XML is read by
// libxml2's SAX parser as each entry inflates, with no document type, no
// entity and no network.
ImportResult ImportOpenDocument(std::string_view archive, const ImportOptions& options);

// The most rows and columns a sheet may have, as spreadsheets allow. Rows
// and cells past them are refused, empty or not.
constexpr long long MostSheetRows = 1048576;
constexpr long long MostSheetColumns = 16384;
// The most times one row with cells may repeat: equal neighbouring weapons
// are folded into one row by a spreadsheet, and no table has long runs.
constexpr long long MostRepeatedRows = 1000;
// The most characters a cell may hold.
constexpr long long MostCellCharacters = 1 << 20;

} // namespace weapontable
