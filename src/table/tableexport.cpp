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
        if (field.empty())
            return; // an empty cell stays empty
        text_.clear();
        AppendLatin1AsUtf8(text_, field);
        // Formula-text delimiters are ASCII: the shape of the bytes is the
        // shape of the text. A bare cell that import would unwrap or refuse
        // stays formula text even in plain cells.
        if (!options_.plain || HasFormulaTextShape(field) || IsSpreadsheetErrorValue(field)) {
            if (std::none_of(text_.begin(), text_.end(), [](char c) { return c == '"'; })) {
                // Nearly every cell: its formula text quoted as a CSV cell
                // is the text between fixed bytes, written without a copy.
                out_.append(R"("="")").append(text_).append(R"(""")");
                return;
            }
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

// Why a spreadsheet cannot give the field back as it was, exported as
// formula text; empty when it can.
std::string LossOf(std::string_view field) {
    if (const auto dropped = std::find_if(field.begin(), field.end(), SpreadsheetsDrop);
        dropped != field.end()) {
        char code[8];
        std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned>(*dropped));
        return "holds the control character " + std::string(code) +
               ", which spreadsheets drop; the field would not come back whole";
    }
    if (field.size() > LongestFormulaText)
        return "has " + std::to_string(field.size()) +
               " characters; spreadsheets turn formula text longer than " +
               std::to_string(LongestFormulaText) +
               " characters into an error (Err:513), which import refuses";
    if (HasFormulaTextShape(field))
        return "has the form of formula text (=\"...\"); a spreadsheet saves it back in that "
               "form, and import would take only the text inside the quotes";
    if (IsSpreadsheetErrorValue(field))
        return "is " + weaponcheck::Quoted(field) +
               ", which spreadsheets write for an error; import refuses it";
    return {};
}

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
    int row = 1; // the header's
    weapondata::ForEachLine(text, [&](std::string_view line) {
        ++number;
        if (!weapondata::IsRecordLine(line))
            return;
        ++row;
        // Most lines hold none of what the losses need; one walk over the
        // bytes tells (a search per character of a set walks it per byte).
        const bool suspect =
            line.size() > LongestFormulaText || std::any_of(line.begin(), line.end(), [](char c) {
                return c == '=' || c == '#' || c == ':' ||
                       (SpreadsheetsDrop(c) && !weapondata::IsSeparator(c));
            });
        if (!suspect)
            return;
        std::size_t field = 0;
        weapondata::ForEachToken(line, [&](std::string_view value) {
            if (field < weapondata::RecordFields.size()) {
                if (std::string loss = LossOf(value); !loss.empty())
                    findings.push_back({number, weaponcheck::Severity::Warning,
                                        std::string(weapondata::RecordFields[field].name) +
                                            " in cell " + std::to_string(row) + ":" +
                                            std::to_string(field + 1) + " " + loss});
            }
            ++field;
        });
    });
    return findings;
}

} // namespace weapontable
