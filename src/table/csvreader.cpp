#include "csvreader.h"

#include <csv.h>
#include <new>

namespace weapontable {

namespace {

// No byte is trimmed from a cell: a blank is content the import must see.
int NoSpaceCharacters(unsigned char) {
    return 0;
}

// Counts rows and columns across libcsv's callbacks. With CSV_REPALL_NL the
// parser reports every CR and LF outside a cell, so an empty line is seen as
// a row end without cells, and the LF of a CR LF pair is dropped here.
class RowCounter {
public:
    explicit RowCounter(CsvVisitor& visitor)
        : visitor_(visitor) {}

    static void OnCell(void* bytes, std::size_t size, void* self) {
        auto& counter = *static_cast<RowCounter*>(self);
        counter.afterCr_ = false;
        ++counter.cells_;
        counter.visitor_.Cell(counter.row_, counter.cells_,
                              std::string_view(static_cast<const char*>(bytes), size));
    }

    static void OnRowEnd(int terminator, void* self) {
        auto& counter = *static_cast<RowCounter*>(self);
        const bool secondHalfOfCrLf = counter.cells_ == 0 && counter.afterCr_ && terminator == '\n';
        counter.afterCr_ = terminator == '\r';
        if (secondHalfOfCrLf)
            return;
        counter.visitor_.RowEnd(counter.row_, counter.cells_);
        ++counter.row_;
        counter.cells_ = 0;
    }

    CsvSyntaxError ErrorHere(std::string message) const {
        return {row_, cells_ + 1, std::move(message)};
    }

private:
    CsvVisitor& visitor_;
    int row_ = 1;
    int cells_ = 0;
    bool afterCr_ = false;
};

// Frees the parser's buffer on every way out.
class Parser {
public:
    Parser() {
        if (csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL) != 0)
            throw std::bad_alloc();
        csv_set_space_func(&parser_, NoSpaceCharacters);
    }
    ~Parser() { csv_free(&parser_); }
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

    csv_parser* get() { return &parser_; }

private:
    csv_parser parser_{};
};

} // namespace

std::optional<CsvSyntaxError> ReadCsv(std::string_view text, CsvVisitor& visitor) {
    Parser parser;
    RowCounter counter(visitor);
    // No cell of a text file holds a NUL byte; what follows one is not read,
    // so that a file of them costs neither time nor memory.
    const std::size_t nul = text.find('\0');
    const std::string_view readable = text.substr(0, nul);
    const std::size_t parsed = csv_parse(parser.get(), readable.data(), readable.size(),
                                         RowCounter::OnCell, RowCounter::OnRowEnd, &counter);
    if (parsed < readable.size()) {
        if (csv_error(parser.get()) != CSV_EPARSE)
            throw std::bad_alloc();
        // Strict parsing stops at a quote inside a cell that does not start
        // with one, or at the byte after a closing quote that is neither a
        // comma, a line break nor a second quote.
        if (text[parsed] == '"')
            return counter.ErrorHere("a quote inside a cell that does not start with one; "
                                     "quote the whole cell and double the quote");
        return counter.ErrorHere("a quote inside a quoted cell is not doubled, or the cell goes "
                                 "on after its closing quote");
    }
    if (nul != std::string_view::npos)
        return counter.ErrorHere("the cell holds a NUL byte, which no field can hold; the file "
                                 "is not read past it");
    if (csv_fini(parser.get(), RowCounter::OnCell, RowCounter::OnRowEnd, &counter) != 0)
        return counter.ErrorHere("the quoted cell is not closed before the end of the file");
    return std::nullopt;
}

} // namespace weapontable
