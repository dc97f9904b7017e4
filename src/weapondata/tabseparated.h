#pragma once

// Blocks of cells as spreadsheets put them on the clipboard: one line per
// row, the cells of a row separated by tabs.

#include <string>
#include <string_view>
#include <vector>

namespace weapondata {

using CellRows = std::vector<std::vector<std::string>>;

// Each row's cells joined by tabs and followed by a line feed, as
// spreadsheets copy them.
std::string TabSeparatedText(const CellRows& rows);

// The rows of a text: lines end at a line feed, CR LF or a lone CR, a break at
// the very end adds no row, and the first NUL ends the text. Cells are split
// at tabs. Every row gets as many cells as the longest one, the missing ones
// empty. No text, no rows. Quotes are cells' own characters.
CellRows ParseTabSeparated(std::string_view text);

} // namespace weapondata
