#include "tableexport.h"

#include "cellform.h"
#include "csvwriter.h"
#include "latin1.h"
#include "tokenizer.h"
#include "weaponrecord.h"

namespace weapontable {

namespace {

constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

// Writes the cells of rows, reusing its buffers from cell to cell.
class RowWriter {
public:
    RowWriter(std::string& out, const ExportOptions& options)
        : out_(out)
        , options_(options) {}

    void Cell(std::string_view field) {
        if (!firstInRow_)
            out_ += CsvSeparator;
        firstInRow_ = false;
        // A plain word is ASCII, so it needs neither conversion nor quotes.
        if (!options_.plain && ReadsAsPlainText(field)) {
            out_ += field;
            return;
        }
        text_.clear();
        AppendLatin1AsUtf8(text_, field);
        // Formula-text delimiters are ASCII: the shape of the bytes is the
        // shape of the text.
        if (!options_.plain || HasFormulaTextShape(field)) {
            formula_.clear();
            AppendFormulaText(formula_, text_);
            AppendCsvCell(out_, formula_);
        } else {
            AppendCsvCell(out_, text_);
        }
    }

    void EndRow() {
        out_ += CsvRowEnd;
        firstInRow_ = true;
    }

private:
    std::string& out_;
    const ExportOptions& options_;
    bool firstInRow_ = true;
    std::string text_;
    std::string formula_;
};

} // namespace

std::string ExportTable(const weapondata::LineList& records, const ExportOptions& options) {
    std::string csv;
    std::size_t tableSize = 0;
    for (const std::string& line : records)
        tableSize += line.size();
    // Formula-text cells take about twice the bytes of their fields.
    csv.reserve(tableSize * 5 / 2 + 512);
    if (options.byteOrderMark)
        csv += Utf8ByteOrderMark;

    RowWriter row(csv, options);
    for (const weapondata::FieldDescription& field : weapondata::RecordFields)
        row.Cell(field.name);
    row.EndRow();
    for (const std::string& line : records) {
        weapondata::ForEachToken(line, [&row](std::string_view field) { row.Cell(field); });
        row.EndRow();
    }
    return csv;
}

} // namespace weapontable
