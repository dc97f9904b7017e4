#include "csvreader.h"
#include "csvwriter.h"

#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <vector>

using namespace weapontable;
using namespace std::string_literals;

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Keeps the rows as read, and checks that cells and row ends come in order.
class RowRecorder : public CsvVisitor {
public:
    void Cell(int row, int column, std::string_view bytes) override {
        if (rows.size() < static_cast<std::size_t>(row))
            rows.resize(static_cast<std::size_t>(row));
        auto& cells = rows[static_cast<std::size_t>(row - 1)];
        EXPECT_EQ(static_cast<std::size_t>(column), cells.size() + 1);
        EXPECT_EQ(static_cast<std::size_t>(row), ended + 1) << "cell after its row ended";
        cells.emplace_back(bytes);
    }
    void RowEnd(int row, int cells) override {
        EXPECT_EQ(static_cast<std::size_t>(row), ended + 1);
        if (rows.size() < static_cast<std::size_t>(row))
            rows.resize(static_cast<std::size_t>(row));
        EXPECT_EQ(static_cast<std::size_t>(cells), rows[static_cast<std::size_t>(row - 1)].size());
        ++ended;
    }
    Rows rows;
    std::size_t ended = 0;
};

struct ReadCase {
    const char* name;
    std::string csv;
    Rows rows;
};

class CsvReading : public testing::TestWithParam<ReadCase> {};

constexpr CsvThreads BothWays[] = {CsvThreads::Two, CsvThreads::One};

TEST_P(CsvReading, GivesTheRowsAsASpreadsheetCountsThem) {
    for (const CsvThreads threads : BothWays) {
        RowRecorder recorder;
        const std::optional<CsvSyntaxError> error = ReadCsv(GetParam().csv, recorder, threads);
        EXPECT_FALSE(error.has_value()) << error->message;
        EXPECT_EQ(recorder.rows, GetParam().rows);
        EXPECT_EQ(recorder.ended, GetParam().rows.size());
    }
}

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
    for (const CsvThreads threads : BothWays) {
        RowRecorder recorder;
        const std::optional<CsvSyntaxError> error = ReadCsv(GetParam().csv, recorder, threads);
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->row, GetParam().row);
        EXPECT_EQ(error->column, GetParam().column);
        EXPECT_TRUE(error->message.starts_with(GetParam().messageStart)) << error->message;
        EXPECT_EQ(recorder.rows, GetParam().before);
    }
}

// Every cell and row end as reported, in order: the cells' bytes one after
// another, and for each event its row, its column or cell count, and where
// its bytes end (a row end has none).
class EventLog : public CsvVisitor {
public:
    void Cell(int row, int column, std::string_view bytes) override {
        cells += bytes;
        events.push_back({row, column, cells.size()});
    }
    void RowEnd(int row, int count) override {
        events.push_back({row, count, std::string::npos});
    }
    std::string cells;
    std::vector<std::tuple<int, int, std::size_t>> events;
};

// A large file of every kind of cell and row break, with cells far longer
// than what the parser's thread hands over at once, then its ending.
std::string LargeCsv(const std::string& ending) {
    std::string csv;
    for (int row = 0; csv.size() < (5u << 19); ++row) {
        const std::string n = std::to_string(row);
        switch (row % 7) {
        case 0:
            csv += "\"=\"\"" + n + "\"\"\",plain " + n + ",\"a,b\r\nc\"\r\n";
            break;
        case 1:
            csv += "\r\n\n"; // empty rows
            break;
        case 2:
            csv += n + ",\"" + std::string(row % 1000 == 2 ? 70000 + row : 10, 'x') + "\"\r";
            break;
        case 3:
            csv += ",,\"\",\" \xC3\xA9 \",\t\n";
            break;
        default:
            csv += "W" + n + ",\"say \"\"" + n + "\"\"\"," + std::string(row % 50, 'y') + "\r\n";
        }
    }
    return csv + ending;
}

struct LargeCase {
    const char* name;
    std::string ending;
};

class CsvThreadsAgree : public testing::TestWithParam<LargeCase> {};

TEST_P(CsvThreadsAgree, OnEveryCellRowEndAndError) {
    const std::string csv = LargeCsv(GetParam().ending);
    EventLog one;
    EventLog two;
    const std::optional<CsvSyntaxError> oneError = ReadCsv(csv, one, CsvThreads::One);
    const std::optional<CsvSyntaxError> twoError = ReadCsv(csv, two, CsvThreads::Two);
    EXPECT_GT(one.events.size(), 100000u);
    EXPECT_EQ(one.events.size(), two.events.size());
    EXPECT_TRUE(one.events == two.events);
    EXPECT_TRUE(one.cells == two.cells);
    ASSERT_EQ(oneError.has_value(), twoError.has_value());
    if (oneError) {
        EXPECT_EQ(oneError->row, twoError->row);
        EXPECT_EQ(oneError->column, twoError->column);
        EXPECT_EQ(oneError->message, twoError->message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Endings, CsvThreadsAgree,
    testing::Values(LargeCase{"Complete", "last,row\r\n"}, LargeCase{"NoBreakAtEnd", "last,row"},
                    LargeCase{"UnclosedQuote", "last,\"row\r\n"},
                    LargeCase{"QuoteInBareCell", "last,r\"ow\r\nmore\r\n"},
                    LargeCase{"NulThenMore", "last,r\0ow\r\n"s + std::string(100000, 'z')}),
    [](const testing::TestParamInfo<LargeCase>& info) { return info.param.name; });

// What the visitor throws comes out of the reading, which then stops.
class ThrowingVisitor : public CsvVisitor {
public:
    void Cell(int row, int, std::string_view) override {
        if (row == 5000)
            throw std::runtime_error("no room");
        EXPECT_LT(row, 5000) << "a cell after the visitor threw";
    }
    void RowEnd(int, int) override {}
};

TEST(CsvThreads, WhatTheVisitorThrowsEndsTheReading) {
    const std::string csv = LargeCsv("");
    for (const CsvThreads threads : BothWays) {
        ThrowingVisitor visitor;
        EXPECT_THROW(ReadCsv(csv, visitor, threads), std::runtime_error);
    }
}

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
