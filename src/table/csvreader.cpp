#include "csvreader.h"

#include <atomic>
#include <condition_variable>
#include <csv.h>
#include <deque>
#include <exception>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <variant>
#include <vector>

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

// Parses text and reports its rows to visitor, slice bytes at a time (all at
// once for 0); stops between two slices once stop is set.
std::optional<CsvSyntaxError> Parse(std::string_view text, CsvVisitor& visitor,
                                    std::size_t slice = 0,
                                    const std::atomic<bool>* stop = nullptr) {
    Parser parser;
    RowCounter counter(visitor);
    // No cell of a text file holds a NUL byte; what follows one is not read,
    // so that a file of them costs neither time nor memory.
    const std::size_t nul = text.find('\0');
    const std::string_view readable = text.substr(0, nul);
    const std::size_t step = slice == 0 ? readable.size() : slice;
    for (std::size_t start = 0; start < readable.size(); start += step) {
        if (stop && stop->load(std::memory_order_relaxed))
            return std::nullopt;
        const std::string_view piece = readable.substr(start, step);
        const std::size_t parsed = csv_parse(parser.get(), piece.data(), piece.size(),
                                             RowCounter::OnCell, RowCounter::OnRowEnd, &counter);
        if (parsed == piece.size())
            continue;
        if (csv_error(parser.get()) != CSV_EPARSE)
            throw std::bad_alloc();
        // Strict parsing stops at a quote inside a cell that does not start
        // with one, or at the byte after a closing quote that is neither a
        // comma, a line break nor a second quote.
        if (piece[parsed] == '"')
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

// Cells and row ends in the order found, their bytes one after another.
struct Batch {
    struct Event {
        std::size_t end; // of the cell's bytes; a row end has none
        int row;
        int count; // the cell's column, or the row's cells
        bool rowEnd;
    };
    std::string bytes;
    std::vector<Event> events;

    void ReplayTo(CsvVisitor& visitor) const {
        std::size_t start = 0;
        for (const Event& event : events) {
            if (event.rowEnd) {
                visitor.RowEnd(event.row, event.count);
            } else {
                visitor.Cell(event.row, event.count,
                             std::string_view(bytes).substr(start, event.end - start));
                start = event.end;
            }
        }
    }
};

// Hands batches from the parser's thread to the visitor's, a few at a time,
// and the parse's end after them.
class Handover {
public:
    using Outcome = std::variant<std::optional<CsvSyntaxError>, std::exception_ptr>;

    // Waits for room; false once the visitor's side has stopped.
    bool Put(Batch batch) {
        std::unique_lock lock(mutex_);
        roomOrStop_.wait(lock, [this] { return stopped_ || batches_.size() < Room; });
        if (stopped_)
            return false;
        batches_.push_back(std::move(batch));
        batchOrEnd_.notify_one();
        return true;
    }

    void End(Outcome outcome) {
        const std::lock_guard lock(mutex_);
        outcome_ = std::move(outcome);
        batchOrEnd_.notify_one();
    }

    // The next batch, or none once the parse has ended and all are taken.
    std::optional<Batch> Take() {
        std::unique_lock lock(mutex_);
        batchOrEnd_.wait(lock, [this] { return !batches_.empty() || outcome_.has_value(); });
        if (batches_.empty())
            return std::nullopt;
        Batch batch = std::move(batches_.front());
        batches_.pop_front();
        roomOrStop_.notify_one();
        return batch;
    }

    Outcome TakeOutcome() { return std::move(*outcome_); }

    void Stop() {
        const std::lock_guard lock(mutex_);
        stopped_ = true;
        stop.store(true, std::memory_order_relaxed);
        roomOrStop_.notify_one();
    }

    // Set with stopped_, for the parser to look at between slices.
    std::atomic<bool> stop{false};

private:
    static constexpr std::size_t Room = 4;

    std::mutex mutex_;
    std::condition_variable roomOrStop_;
    std::condition_variable batchOrEnd_;
    std::deque<Batch> batches_;
    std::optional<Outcome> outcome_;
    bool stopped_ = false;
};

// The visitor on the parser's thread: gathers batches and hands them over.
class Batcher : public CsvVisitor {
public:
    explicit Batcher(Handover& handover)
        : handover_(handover) {
        Renew();
    }

    void Cell(int row, int column, std::string_view bytes) override {
        batch_.bytes += bytes;
        batch_.events.push_back({batch_.bytes.size(), row, column, false});
        HandOverWhenFull();
    }
    void RowEnd(int row, int cells) override {
        batch_.events.push_back({0, row, cells, true});
        HandOverWhenFull();
    }

    void HandOver() {
        if (!batch_.events.empty() && !stopped_)
            stopped_ = !handover_.Put(std::move(batch_));
        Renew();
    }

private:
    static constexpr std::size_t FullBytes = 64 * 1024;
    static constexpr std::size_t FullEvents = 4096;

    void HandOverWhenFull() {
        if (batch_.bytes.size() >= FullBytes || batch_.events.size() >= FullEvents)
            HandOver();
    }
    void Renew() {
        batch_ = Batch{};
        batch_.bytes.reserve(FullBytes);
        batch_.events.reserve(FullEvents);
    }

    Handover& handover_;
    Batch batch_;
    bool stopped_ = false; // the visitor's side stopped: the rest is dropped
};

// The parser on a thread of its own, the visitor on this one: each does
// about half of the work.
std::optional<CsvSyntaxError> ParseOnTwoThreads(std::string_view text, CsvVisitor& visitor) {
    // Slices keep the parser's thread from running on long after the
    // visitor's side stopped.
    constexpr std::size_t Slice = 1 << 20;
    Handover handover;
    std::thread parsing;
    try {
        parsing = std::thread([&handover, text] {
            try {
                Batcher batcher(handover);
                std::optional<CsvSyntaxError> error = Parse(text, batcher, Slice, &handover.stop);
                batcher.HandOver();
                handover.End(std::move(error));
            } catch (...) {
                handover.End(std::current_exception());
            }
        });
    } catch (const std::system_error&) {
        return Parse(text, visitor); // no thread to be had
    }
    try {
        while (const std::optional<Batch> batch = handover.Take())
            batch->ReplayTo(visitor);
    } catch (...) {
        handover.Stop();
        parsing.join();
        throw;
    }
    parsing.join();
    Handover::Outcome outcome = handover.TakeOutcome();
    if (auto* failure = std::get_if<std::exception_ptr>(&outcome))
        std::rethrow_exception(*failure);
    return std::get<std::optional<CsvSyntaxError>>(std::move(outcome));
}

} // namespace

std::optional<CsvSyntaxError> ReadCsv(std::string_view text, CsvVisitor& visitor,
                                      CsvThreads threads) {
    return threads == CsvThreads::Two ? ParseOnTwoThreads(text, visitor) : Parse(text, visitor);
}

} // namespace weapontable
