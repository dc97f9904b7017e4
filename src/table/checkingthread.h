#pragma once

// The checks of an import on a thread of their own: the reading thread hands
// the cells over in batches, a few batches at a time, and the checks take
// them in the order read. On two cores reading and checking then take about
// half the time they take one after the other.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace weapontable {

// What a reader reports, in order; the cells' bytes one after another.
class ReadBatch {
public:
    enum class Kind : unsigned char { Cell, RowEnd, Error };
    struct Event {
        Kind kind;
        unsigned char form; // the cell's form, as the receiver names it
        int row;
        int count;       // the cell's column, the row's cells, the error's column
        std::size_t end; // where a cell's bytes end; an error's message
    };

    void AddCell(int row, int column, std::string_view bytes, unsigned char form);
    void AddRowEnd(int row, int cells);
    void AddError(int row, int column, std::string message);

    bool Full() const;
    bool Empty() const { return events_.empty(); }

    // Calls cell(row, column, bytes, form), rowEnd(row, cells) and
    // error(row, column, message) in the order added.
    template <typename CellFn, typename RowEndFn, typename ErrorFn>
    void Replay(CellFn&& cell, RowEndFn&& rowEnd, ErrorFn&& error) {
        std::size_t start = 0;
        for (const Event& event : events_) {
            switch (event.kind) {
            case Kind::Cell:
                cell(event.row, event.count, std::string_view(bytes_).substr(start, event.end - start),
                     event.form);
                start = event.end;
                break;
            case Kind::RowEnd:
                rowEnd(event.row, event.count);
                break;
            case Kind::Error:
                error(event.row, event.count, std::move(messages_[event.end]));
                break;
            }
        }
    }

private:
    std::string bytes_;
    std::vector<Event> events_;
    std::vector<std::string> messages_;
};

class CheckingThread {
public:
    using Check = std::function<void(ReadBatch&)>;

    // Starts the thread; throws std::system_error when none can be had.
    explicit CheckingThread(Check check);
    // Stops the checks where they are, unless Finish came first, and waits
    // for the thread.
    ~CheckingThread();
    CheckingThread(const CheckingThread&) = delete;
    CheckingThread& operator=(const CheckingThread&) = delete;

    // Hands a batch over, once there is room; throws what the checks threw.
    void Put(ReadBatch batch);
    // Waits until every batch is checked; throws what the checks threw.
    void Finish();

private:
    static constexpr std::size_t Room = 4;

    void Run();
    void RethrowFailure();

    Check check_;
    std::mutex mutex_;
    std::condition_variable roomOrFailure_;
    std::condition_variable batchOrEnd_;
    std::deque<ReadBatch> batches_;
    bool ended_ = false;   // no more batches come
    bool stopped_ = false; // the rest is not to be checked
    std::exception_ptr failure_;
    std::thread thread_;
};

} // namespace weapontable
