/*
 * Reads a spreadsheet's CSV back into weapon records by handing each cell, through a small
 * visitor, to RowImporter, which checks the cells and builds the result. A CSV parse error becomes
 * one more cell error, and Finish gives the ImportResult. Records then slices its recordText by
 * the stored line ends.
 */
#include "tableimport.h"

#include "csvreader.h"
#include "latin1.h"
#include "rowimporter.h"
#include "weaponrecord.h"

#include <algorithm>

namespace weapontable {

namespace {

// Hands the CSV's cells to the importer.
class CsvRows : public CsvVisitor {
public:
    explicit CsvRows(RowImporter& importer)
        : importer_(importer) {}

    void Cell(int row, int column, std::string_view bytes) override {
        importer_.Cell(row, column, bytes, RowImporter::CellForm::Csv);
    }
    void RowEnd(int row, int cells) override { importer_.RowEnd(row, cells); }

private:
    RowImporter& importer_;
};

} // namespace

ImportResult ImportTable(std::string_view csv, const ImportOptions& options) {
    // The mark is optional, so only a leading one is skipped.
    if (csv.starts_with(Utf8ByteOrderMark))
        csv.remove_prefix(Utf8ByteOrderMark.size());
    // The reader stops at a NUL byte; room is needed only for what is before.
    RowImporter importer(options, std::min(csv.size(), csv.find('\0')));
    CsvRows rows(importer);
    // A parse error is reported at its row and column like any other cell problem, and Finish runs
    // either way.
    if (const auto error = ReadCsv(csv, rows))
        importer.Error(error->row, error->column, error->message);
    return importer.Finish();
}

std::vector<std::string_view> ImportResult::Records() const {
    std::vector<std::string_view> records;
    records.reserve(recordEnds.size());
    std::size_t start = 0;
    // recordEnds holds running end offsets: ends {10, 25} give the views [0, 10) and [10, 25).
    for (const std::size_t end : recordEnds) {
        records.push_back(std::string_view(recordText).substr(start, end - start));
        start = end;
    }
    return records;
}

bool IsFieldName(int column, std::string_view text) {
    // The range check guards the index, so column 0 or a column past the last field is never a
    // field name.
    return column >= 1 && column <= weapondata::RecordFieldCount &&
           text == weapondata::RecordFields[static_cast<std::size_t>(column - 1)].name;
}

std::string HeaderRowText() {
    std::string names;
    for (const weapondata::RecordField& field : weapondata::RecordFields) {
        if (!names.empty())
            names += ',';
        names += field.name;
    }
    return names;
}

} // namespace weapontable
