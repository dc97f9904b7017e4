#pragma once

// Reading CSV strictly: cells separated by commas; rows ended by CR LF, a lone
// CR or a lone LF; a quoted cell may hold commas, line breaks and doubled
// quotes. Every byte value is cell content, blanks included (none is trimmed).
// Rows and columns are counted from 1 as a spreadsheet shows them: a line
// break inside a quoted cell does not start a row.

#include <optional>
#include <string>
#include <string_view>

namespace weapontable {

// Receives the rows of a CSV text in order.
class CsvVisitor {
public:
    virtual ~CsvVisitor() = default;
    // One cell without its quotes; the bytes live only during the call.
    virtual void Cell(int row, int column, std::string_view bytes) = 0;
    // The end of a row and how many cells it had (none for an empty line).
    virtual void RowEnd(int row, int cells) = 0;
};

// Quoting that cannot be read; nothing after it is reported.
struct CsvSyntaxError {
    int row;
    int column; // of the cell that holds the fault
    std::string message;
};

// Reads text whole and reports its rows to visitor; returns the first syntax
// error, if any. A NUL byte is one: reading stops there. Throws
// std::bad_alloc when a cell does not fit in memory.
std::optional<CsvSyntaxError> ReadCsv(std::string_view text, CsvVisitor& visitor);

} // namespace weapontable
