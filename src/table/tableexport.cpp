#include "tableexport.h"

#include "cellform.h"
#include "csvwriter.h"
#include "largebuffer.h"
#include "latin1.h"
#include "tokenizer.h"
#include "weaponfile.h"
#include "weaponrecord.h"

#include <algorithm>
#include <cstdio>

namespace weapontable {

namespace {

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

std::string ExportTable(std::span<const std::string_view> records, const ExportOptions& options) {
    std::string csv;
    std::size_t tableSize = 0;
    for (const std::string_view line : records)
        tableSize += line.size();
    // Formula-text cells take about twice the bytes of their fields.
    weapondata::ReserveLarge(csv, tableSize * 5 / 2 + 512);
    if (options.byteOrderMark)
        csv += Utf8ByteOrderMark;

    RowWriter row(csv, options);
    for (const weapondata::RecordField& field : weapondata::RecordFields)
        row.Cell(field.name);
    row.EndRow();
    for (const std::string_view line : records) {
        weapondata::ForEachToken(line, [&row](std::string_view field) { row.Cell(field); });
        row.EndRow();
    }
    return csv;
}

std::string ExportTable(const weapondata::LineList& records, const ExportOptions& options) {
    const std::vector<std::string_view> views(records.begin(), records.end());
    return ExportTable(views, options);
}

std::vector<weaponcheck::Finding> FindSpreadsheetLosses(std::string_view text) {
    std::vector<weaponcheck::Finding> findings;
    int number = 0;
    weapondata::ForEachLine(text, [&](std::string_view line) {
        ++number;
        // Tabs separate fields; any other control character is in one.
        const bool suspect = std::any_of(line.begin(), line.end(), [](char c) {
            return SpreadsheetsDrop(c) && !weapondata::IsSeparator(c);
        });
        if (!suspect || !weapondata::IsRecordLine(line))
            return;
        std::size_t field = 0;
        weapondata::ForEachToken(line, [&](std::string_view value) {
            const auto dropped = std::find_if(value.begin(), value.end(), SpreadsheetsDrop);
            if (dropped != value.end() && field < weapondata::RecordFields.size()) {
                char code[8];
                std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned>(*dropped));
                findings.push_back(
                    {number, weaponcheck::Severity::Warning,
                     std::string(weapondata::RecordFields[field].name) +
                         " holds the control character " + code +
                         ", which spreadsheets drop; the field would not come back whole"});
            }
            ++field;
        });
    });
    return findings;
}

} // namespace weapontable
