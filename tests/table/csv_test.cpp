/*
 * Checks the CSV reader and writer against the way a spreadsheet counts rows and cells. ReadCsv
 * walks the text and calls a CsvVisitor's Cell for each cell and RowEnd after each row, with rows
 * and columns counted from 1. On the first bad cell it stops and returns a CsvSyntaxError holding
 * that row, column and a message. RowRecorder rebuilds the rows from those calls and checks that
 * they arrive in order. The parameterized cases compare what it rebuilt, and the writing tests
 * feed AppendCsvCell output back through the reader.
 */
#include "csvreader.h"
#include "csvwriter.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

using namespace weapontable;
using namespace std::string_literals;

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Keeps the rows as read, and checks that cells and row ends come in order.
class RowRecorder : public CsvVisitor {
public:
    // Rows arrive 1-based, and resize makes room when a cell opens a new row. The column must be
    // one past the cells already held, and the row must be the one after the last ended, so a cell
    // for a row already closed fails.
    void Cell(int row, int column, std::string_view bytes) override {
        if (rows.size() < static_cast<std::size_t>(row))
            rows.resize(static_cast<std::size_t>(row));
        auto& cells = rows[static_cast<std::size_t>(row - 1)];
        EXPECT_EQ(static_cast<std::size_t>(column), cells.size() + 1);
        EXPECT_EQ(static_cast<std::size_t>(row), ended + 1) << "cell after its row ended";
        cells.emplace_back(bytes);
    }
    // This resizes too, because an empty line ends a row with zero cells and no Cell call before
    // it. The cell count must match what was recorded.
    void RowEnd(int row, int cells) override {
        EXPECT_EQ(static_cast<std::size_t>(row), ended + 1);
        if (rows.size() < static_cast<std::size_t>(row))
            rows.resize(static_cast<std::size_t>(row));
        EXPECT_EQ(static_cast<std::size_t>(cells), rows[static_cast<std::size_t>(row - 1)].size());
        ++ended;
    }
    Rows rows;
    // Counts RowEnd calls; after a successful read it equals the number of rows.
    std::size_t ended = 0;
};

struct ReadCase {
    const char* name;
    std::string csv;
    Rows rows;
};

class CsvReading : public testing::TestWithParam<ReadCase> {};

TEST_P(CsvReading, GivesTheRowsAsASpreadsheetCountsThem) {
    RowRecorder recorder;
    const std::optional<CsvSyntaxError> error = ReadCsv(GetParam().csv, recorder);
    EXPECT_FALSE(error.has_value()) << error->message;
    EXPECT_EQ(recorder.rows, GetParam().rows);
    EXPECT_EQ(recorder.ended, GetParam().rows.size());
}

// An empty line is a row with no cells, while ",," is one row of three empty cells. CR, LF and
// CRLF each end a row, so "\n\r" is two breaks, and "\r\r\n" is a lone CR then a CRLF, each
// leaving an empty row between. Quotes keep commas and line breaks inside the cell, and a doubled
// quote becomes one. A last row without a break still ends.
INSTANTIATE_TEST_SUITE_P(
    Cases, CsvReading,
    testing::Values(
        ReadCase{"Empty", "", {}}, ReadCase{"CrLfRows", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
        ReadCase{"LfRows", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}},
        ReadCase{"CrRows", "a,b\rc,d\r", {{"a", "b"}, {"c", "d"}}},
        ReadCase{"NoBreakAtEnd", "a,b\r\nc,d", {{"a", "b"}, {"c", "d"}}},
        ReadCase{"EmptyLinesAreEmptyRows", "a\r\n\r\n\nb\r\n", {{"a"}, {}, {}, {"b"}}},
        ReadCase{"LfCrIsTwoBreaks", "a\n\rb", {{"a"}, {}, {"b"}}},
        ReadCase{"CrCrLf", "a\r\r\nb", {{"a"}, {}, {"b"}}},
        ReadCase{"EmptyCells", ",,\r\n", {{"", "", ""}}},
        ReadCase{"QuotedEmptyCells", "\"\",\"\"\r\n", {{"", ""}}},
        ReadCase{"BlanksAndTabsKept", " a ,\tb\t\r\n", {{" a ", "\tb\t"}}},
        ReadCase{"QuotedCommaAndQuote", "\"a,b\",\"say \"\"hi\"\"\"\r\n", {{"a,b", "say \"hi\""}}},
        ReadCase{"QuotedLineBreaksStayInTheRow",
                 "\"a\r\nb\",\"c\rd\ne\"\r\nf\r\n",
                 {{"a\r\nb", "c\rd\ne"}, {"f"}}},
        ReadCase{"EveryOtherByteIsContent",
                 "a\x7F"
                 "b,\x01\xFF\r\n",
                 {{"a\x7F"
                   "b",
                   "\x01\xFF"}}},
        ReadCase{"FormulaText", "\"=\"\"75.0\"\"\",x\r\n", {{"=\"75.0\"", "x"}}}),
    [](const testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

// row and column are 1-based and name the bad cell. before holds every cell reported, including
// those of a row cut short, such as {"c"} when the next cell is bad.
struct ErrorCase {
    const char* name;
    std::string csv;
    int row;
    int column;
    std::string messageStart;
    Rows before; // the rows reported before the error
};

class CsvSyntaxErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(CsvSyntaxErrors, NameTheCellAndStopThere) {
    RowRecorder recorder;
    const std::optional<CsvSyntaxError> error = ReadCsv(GetParam().csv, recorder);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->row, GetParam().row);
    EXPECT_EQ(error->column, GetParam().column);
    EXPECT_TRUE(error->message.starts_with(GetParam().messageStart)) << error->message;
    EXPECT_EQ(recorder.rows, GetParam().before);
}

// An error is named at the start of the bad cell: the unclosed quote and the NUL inside a quoted
// cell both point at row 2, column 2, though the text runs on. A blank before an opening quote
// makes the cell bare, so its quote is an error. A NUL that starts row 2 leaves no cell of that
// row reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, CsvSyntaxErrors,
    testing::Values(
        ErrorCase{"QuoteInBareCell",
                  "a,b\r\nc,d\"e,f\r\n",
                  2,
                  2,
                  "a quote inside a cell that does "
                  "not start with one",
                  {{"a", "b"}, {"c"}}},
        ErrorCase{"BlankBeforeQuote",
                  "x, \"y\"\r\n",
                  1,
                  2,
                  "a quote inside a cell that does not",
                  {{"x"}}},
        ErrorCase{
            "TextAfterClosingQuote", "\"ab\"c,d\r\n", 1, 1, "a quote inside a quoted cell", {}},
        ErrorCase{"BlankAfterClosingQuote",
                  "a,\"b\" \r\n",
                  1,
                  2,
                  "a quote inside a quoted cell",
                  {{"a"}}},
        ErrorCase{"UnclosedQuoteAcrossRows",
                  "a\r\nb,\"c\r\nd,e\r\n",
                  2,
                  2,
                  "the quoted cell is not closed",
                  {{"a"}, {"b"}}},
        // Nothing after a NUL byte is read, however much follows.
        ErrorCase{"NulInABareCell",
                  "a,b\r\nc,d\0e,f\r\ng,h\r\n"s,
                  2,
                  2,
                  "the cell holds a NUL byte",
                  {{"a", "b"}, {"c"}}},
        ErrorCase{
            "NulStartsARow", "a,b\r\n\0\0\0,\""s, 2, 1, "the cell holds a NUL byte", {{"a", "b"}}},
        ErrorCase{"NulInAQuotedCellAcrossLines",
                  "a\r\nb,\"c\r\nd\0\"\r\n"s,
                  2,
                  2,
                  "the cell holds a NUL byte",
                  {{"a"}, {"b"}}}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

// Only a comma, a quote, CR or LF forces quotes, and a quote inside is doubled. Empty cells,
// blanks, tabs and a leading "=" are written bare. The "<" in front checks that AppendCsvCell
// appends rather than replaces.
TEST(CsvWriting, QuotesOnlyCellsThatNeedIt) {
    const std::vector<std::pair<std::string, std::string>> table{
        {"", ""},
        {"abc", "abc"},
        {" a\tb ", " a\tb "},
        {"=1", "=1"},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"a\rb", "\"a\rb\""},
        {"a\nb", "\"a\nb\""},
    };
    for (const auto& [cell, written] : table) {
        std::string out = "<";
        AppendCsvCell(out, cell);
        EXPECT_EQ(out, "<" + written) << cell;
    }
}

// Each byte from 1 to 255 is placed alone, after a letter, before a letter, between letters and
// doubled. The rows are joined with the separator and row end, and they must read back unchanged.
TEST(CsvWriting, EveryByteInEveryPositionReadsBack) {
    Rows rows;
    // Every byte but NUL, where reading stops.
    for (int value = 1; value < 256; ++value) {
        const char byte = static_cast<char>(value);
        rows.push_back({std::string(1, byte), std::string("a") + byte, std::string(1, byte) + "z",
                        std::string("m") + byte + "n", std::string(2, byte)});
    }
    std::string csv;
    for (const auto& row : rows) {
        for (std::size_t cell = 0; cell < row.size(); ++cell) {
            if (cell > 0)
                csv += CsvSeparator;
            AppendCsvCell(csv, row[cell]);
        }
        csv += CsvRowEnd;
    }
    RowRecorder recorder;
    EXPECT_FALSE(ReadCsv(csv, recorder).has_value());
    EXPECT_EQ(recorder.rows, rows);
}

} // namespace
