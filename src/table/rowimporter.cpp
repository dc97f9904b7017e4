/*
 * Checks a sheet's cells as a reader hands them over, row by row, and builds the record lines from
 * them. RowImporter only forwards each call to a private Checker that holds all the state. For
 * each cell, Checker::Cell unwraps CSV formula text, refuses spreadsheet error values and turns
 * the UTF-8 into one byte per character. It keeps row 1 as the header and checks every other cell
 * against its column's field, appending it to the current line. RowEnd checks the header or the
 * row's cell count and records where the line ends. The calls must come as each row's cells from
 * column 1, then its RowEnd, and Finish once at the end.
 */
#include "rowimporter.h"

#include "cellform.h"
#include "cellrules.h"
#include "largebuffer.h"
#include "latin1.h"
#include "recordrules.h"
#include "valuerules.h"
#include "weaponfile.h"
#include "weaponrecord.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace weapontable {

namespace {

using weaponcheck::Quoted;
using weaponcheck::Severity;
using weapondata::RecordFieldCount;
using weapondata::ValueKind;

// An invalid byte is shown in hex, so 0xFF gives "byte 0xFF is not UTF-8…". A character is shown
// with at least four hex digits, so 0x100 gives "U+0100".
std::string Latin1Message(const Latin1Problem& problem) {
    // Sixteen bytes hold the longest result, "U+" and eight hex digits of a 32-bit value plus the
    // NUL.
    char code[16];
    if (problem.kind == Latin1Problem::InvalidUtf8) {
        std::snprintf(code, sizeof code, "0x%02X", problem.byte);
        return "byte " + std::string(code) +
               " is not UTF-8; save the CSV with the UTF-8 character set";
    }
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(problem.character));
    return "character " + std::string(code) +
           " has no byte in the table, which holds only the characters U+0000 to U+00FF";
}

// One cell takes the singular: 1 gives "row has 1 cell, expected " followed by RecordFieldCount.
std::string CellCountMessage(int cells) {
    return "row has " + std::to_string(cells) + (cells == 1 ? " cell" : " cells") + ", expected " +
           std::to_string(RecordFieldCount);
}

// Checks the rows as the reader hands them over and builds the lines.
} // namespace

class RowImporter::Checker {
public:
    Checker(const ImportOptions& options, std::size_t sizeHint)
        : options_(options)
        , identifiers_("row") {
        // The lines are shorter than the file they come from: no quotes, no commas.
        weapondata::ReserveLarge(result_.recordText, sizeHint);
        // A row holds at least 21 commas, 22 bytes and a line break.
        result_.recordEnds.reserve(sizeHint / 44);
        // A weapon's row takes well over a hundred bytes.
        identifiers_.Reserve(sizeHint / 128);
    }

    // Taking the snapshot at column 1 lets RefuseRepeatedHeader drop exactly this row's findings;
    // this relies on every row starting with column 1.
    void Cell(int row, int column, std::string_view bytes, CellForm form) {
        if (column == 1)
            rowStart_ = {result_.findings.size(), result_.errors, result_.warnings, 0};
        // Header cells are read too, so a formula-wrapped header name is compared by its text.
        const bool readable = ReadCell(row, column, bytes, form);
        if (row == 1) {
            // The view is copied into a string, as text_ may point into textRoom_, which the next
            // cell overwrites; a refused cell enters as an empty name, so later names keep their
            // columns.
            header_.emplace_back(text_);
            return;
        }
        // Cells past the last field are neither checked nor written; RowEnd reports the count. An
        // unreadable cell already has its error.
        if (!readable || column > RecordFieldCount)
            return;
        if (IsFieldName(column, text_))
            ++rowStart_.fieldNames;
        CheckField(row, column);
        // Fields are joined by one blank and lines are not separated in recordText: cells "a" and
        // "b" give "a b", and recordEnds marks where each line stops.
        if (column > 1)
            result_.recordText += ' ';
        result_.recordText += field_;
    }

    void RowEnd(int row, int cells) {
        // Finish uses this to tell a file with no rows at all.
        lastRow_ = row;
        const int fieldNames = std::exchange(rowStart_.fieldNames, 0);
        if (row == 1) {
            CheckHeader();
            return;
        }
        if (fieldNames >= FieldNamesOfAHeaderRow)
            RefuseRepeatedHeader(row);
        // The error goes to the column after the last cell there is, capped one past the last
        // field: 3 cells give column 4, too many cells give RecordFieldCount + 1.
        if (cells == 0)
            Error(row, 1, "row is empty, expected " + std::to_string(RecordFieldCount) + " cells");
        else if (cells != RecordFieldCount)
            Error(row, std::min(cells, RecordFieldCount) + 1, CellCountMessage(cells));
        // Once refused, the import keeps no lines, only its findings.
        if (result_.errors == 0)
            result_.recordEnds.push_back(result_.recordText.size());
        else
            result_.recordText.clear();
    }

    ImportResult Finish() {
        // Only when no row ended and nothing was reported, so an error the reader gave already is
        // not followed by this one.
        if (lastRow_ == 0 && result_.findings.empty())
            Error(1, 1, "the file is empty; row 1 must name the fields: " + HeaderRowText());
        // Errors can also arrive through Error after the last RowEnd, so the lines are dropped
        // again here.
        if (result_.errors > 0) {
            result_.recordText.clear();
            result_.recordEnds.clear();
        }
        // Stable, so the findings of one cell keep the order they were found in; row 0, the file
        // as a whole, sorts first.
        std::stable_sort(result_.findings.begin(), result_.findings.end(),
                         [](const CellFinding& a, const CellFinding& b) {
                             return a.row != b.row ? a.row < b.row : a.column < b.column;
                         });
        // Moving out leaves the Checker's result empty, so Finish gives the import's result only
        // once.
        return std::move(result_);
    }

    // Public, as the reader's own problems come in through RowImporter::Error.
    void Error(int row, int column, std::string message) {
        ++result_.errors;
        result_.findings.push_back({row, column, Severity::Error, std::move(message)});
    }

private:
    void Warning(int row, int column, std::string message) {
        // With --strict a warning is counted and shown as an error.
        if (options_.strict)
            return Error(row, column, std::move(message));
        ++result_.warnings;
        result_.findings.push_back({row, column, Severity::Warning, std::move(message)});
    }

    // A row that names the fields, as row 1 does: its cells' findings are
    // taken back, as they would only say that names are no values.
    void RefuseRepeatedHeader(int row) {
        // Restoring the counts taken at column 1 removes everything this row's cells reported, and
        // one error stands for the row.
        result_.findings.resize(rowStart_.findings);
        result_.errors = rowStart_.errors;
        result_.warnings = rowStart_.warnings;
        Error(row, 1,
              "the row names the fields, as the header row does; only row 1 names them, every "
              "other row is a weapon");
    }

    // The cell's bytes in the table into field_; false when it has none.
    bool ReadCell(int row, int column, std::string_view bytes, CellForm cellForm) {
        // Both are reset first, so a refused or unreadable cell leaves no text behind from the
        // cell before it.
        field_ = {};
        text_ = {};
        if (cellForm == CellForm::Refused)
            return false;
        // A typed text cell is its own text: only a CSV cell has two forms.
        Unwrapped form = Unwrapped::Formula;
        text_ = bytes;
        if (cellForm == CellForm::Csv) {
            // The unwrapped text may be written into textRoom_, which is why text_ is a view.
            const CellText cell = ReadCellText(bytes, textRoom_);
            form = cell.form;
            text_ = cell.text;
        }
        if (form == Unwrapped::Malformed) {
            Error(row, column,
                  "the cell starts with =\" like formula text, but a quote inside "
                  "it is not doubled");
            return false;
        }
        // What a spreadsheet writes for a value it could not keep is no
        // field: the field it stands for is lost.
        if (form == Unwrapped::Bare && row > 1 && IsSpreadsheetErrorValue(text_)) {
            Error(row, column,
                  "the cell holds " + Quoted(text_) +
                      ", which a spreadsheet writes for a value it lost or could not compute; "
                      "put the field's value back in the cell");
            return false;
        }
        // field_ gets one byte per character, in fieldRoom_ when the bytes differ from the text.
        if (const Latin1Problem problem = ReadUtf8AsLatin1(text_, fieldRoom_, field_);
            problem.kind != Latin1Problem::None) {
            Error(row, column, Latin1Message(problem));
            return false;
        }
        return true;
    }

    // Messages quote text_, the cell as the CSV holds it: every rule below
    // gives the same answer on the UTF-8 text as on the bytes, since the
    // characters they look at are ASCII.
    void CheckField(int row, int column) {
        // The column number is used as the Field value, and Cell has kept it within the record's
        // fields.
        const weapondata::RecordField& field =
            weapondata::FieldInfo(static_cast<weapondata::Field>(column));
        const std::string_view name = field.name;
        // A breaking byte ends the checks of the cell, so it gets this one finding only.
        if (const std::size_t at = FindFieldBreakingByte(field_); at != std::string::npos) {
            Error(row, column,
                  std::string(name) + " holds " +
                      std::string(DescribeFieldBreakingByte(field_[at])) +
                      "; a field cannot hold blanks, tabs, line breaks or NUL bytes");
            return;
        }
        // Only the first and last fields may be empty, as a blank at a line's start or end still
        // marks them; an empty field between them is an error and ends the checks.
        if (field_.empty()) {
            if (column == weapondata::Identifier)
                Warning(row, column, "Identifier is empty; the line will start with a blank");
            else if (column == weapondata::Flags)
                Warning(row, column, "Flags is empty; the line will end with a blank");
            else
                return Error(row, column,
                             std::string(name) + " is empty; an empty field between two others "
                                                 "cannot be written, as the blanks around it "
                                                 "merge");
        }
        switch (field.kind) {
        case ValueKind::Identifier:
            if (weapondata::KindOf(field_) == weapondata::LineKind::Comment)
                Error(row, column,
                      "Identifier " + Quoted(text_) + " starts with '" + weapondata::CommentMark +
                          "', so the line would be a comment");
            if (weapondata::ConflictMarkerOf(field_) != weapondata::ConflictMarker::None)
                Error(row, column,
                      "Identifier " + Quoted(text_) +
                          " is a merge conflict marker, so the line would be one");
            // Register reports by text_ and row; a non-empty answer means the identifier was seen
            // before.
            if (std::string repeated = identifiers_.Register(text_, row); !repeated.empty())
                Warning(row, column, std::move(repeated));
            break;
        case ValueKind::FireType:
            if (std::string unknown = weaponcheck::FireTypeWarning(text_); !unknown.empty())
                Warning(row, column, std::move(unknown));
            break;
        case ValueKind::Decimal:
        case ValueKind::Integer:
        case ValueKind::Name:
            if (!field_.empty() && !weapondata::IsWellFormedValue(field.kind, field_))
                Warning(row, column, weapondata::NotWellFormedMessage(field, text_));
            break;
        case ValueKind::Flags:
            if (!field_.empty()) {
                if (std::string unreadable = weaponcheck::FlagsWarning(text_); !unreadable.empty())
                    Warning(row, column, std::move(unreadable));
            }
            break;
        }
    }

    void CheckHeader() {
        // Names are compared by position, and a header shorter than the fields never matches the
        // missing positions.
        const auto matches = [this](std::size_t index) {
            return index < header_.size() && header_[index] == weapondata::RecordFields[index].name;
        };
        int matching = 0;
        for (std::size_t index = 0; index < weapondata::RecordFields.size(); ++index)
            matching += matches(index) ? 1 : 0;
        if (matching == RecordFieldCount && header_.size() == weapondata::RecordFields.size())
            return;
        // A row 1 with no name in place is taken as a weapon row rather than a header, and gets
        // one error instead of one per cell.
        if (matching == 0) {
            Error(1, 1,
                  "the header row is missing; row 1 must name the fields: " + HeaderRowText());
            return;
        }
        // Only positions both rows have are compared: a header that lacks just its last name gives
        // no cell error here, only the count error below.
        for (std::size_t index = 0;
             index < header_.size() && index < weapondata::RecordFields.size(); ++index) {
            if (!matches(index))
                Error(1, static_cast<int>(index) + 1,
                      "header cell " + Quoted(header_[index]) + " should be " +
                          Quoted(weapondata::RecordFields[index].name));
        }
        if (header_.size() != weapondata::RecordFields.size())
            Error(1, std::min(static_cast<int>(header_.size()), RecordFieldCount) + 1,
                  "header row has " + std::to_string(header_.size()) + " cells, expected " +
                      std::to_string(RecordFieldCount) + ": " + HeaderRowText());
    }

    // A copy, so the caller's options need not outlive the importer.
    const ImportOptions options_;
    weaponcheck::RepeatedIdentifiers identifiers_;
    ImportResult result_;
    std::vector<std::string> header_;
    // The number of the last row ended; 0 until a RowEnd comes.
    int lastRow_ = 0;
    // Where the current row's findings start, and how many of its cells hold
    // their column's field name.
    struct RowStart {
        std::size_t findings = 0;
        int errors = 0;
        int warnings = 0;
        int fieldNames = 0;
    } rowStart_;
    // The current cell's text, UTF-8, and its bytes in the table: views into
    // the cell as read, or into the rooms when they differ from it.
    std::string_view text_;
    std::string_view field_;
    std::string textRoom_;
    std::string fieldRoom_;
};

RowImporter::RowImporter(const ImportOptions& options, std::size_t sizeHint)
    : checker_(std::make_unique<Checker>(options, sizeHint)) {}

// Defined here, where Checker is complete, as the unique_ptr must see its full type to delete it.
RowImporter::~RowImporter() = default;

void RowImporter::Cell(int row, int column, std::string_view text, CellForm form) {
    checker_->Cell(row, column, text, form);
}

void RowImporter::RowEnd(int row, int cells) {
    checker_->RowEnd(row, cells);
}

// Row 0 reports a problem with the file as a whole.
void RowImporter::Error(int row, int column, std::string message) {
    checker_->Error(row, column, std::move(message));
}

ImportResult RowImporter::Finish() {
    return checker_->Finish();
}

} // namespace weapontable
