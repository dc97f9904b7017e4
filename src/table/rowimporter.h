#pragma once

// The checks of an import, whatever the file it reads: a reader hands over
// a sheet's cells row by row, and the importer checks each cell, builds the
// record lines and reports every problem with its row and column.

#include "tableimport.h"

#include <memory>
#include <string>
#include <string_view>

namespace weapontable {

class RowImporter {
public:
    // sizeHint: how many bytes the record lines take at most, about.
    RowImporter(const ImportOptions& options, std::size_t sizeHint);
    ~RowImporter();
    RowImporter(const RowImporter&) = delete;
    RowImporter& operator=(const RowImporter&) = delete;

    enum class CellForm {
        Csv,     // a CSV cell: bare or formula text ="...", an error value refused
        Text,    // the cell's own text, as a typed spreadsheet cell holds it
        Refused, // a cell the reader refused and told of: nothing more is said of it
    };

    // One cell, UTF-8; row 1 is the header.
    void Cell(int row, int column, std::string_view text, CellForm form);
    // The end of a row and how many cells it had (none for an empty row).
    void RowEnd(int row, int cells);
    // A problem found by the reader; row 0 names the file as a whole.
    void Error(int row, int column, std::string message);
    ImportResult Finish();

private:
    class Checker;
    std::unique_ptr<Checker> checker_;
};

} // namespace weapontable
