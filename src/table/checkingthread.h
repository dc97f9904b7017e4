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
#include <utility>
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
    // Empty again, keeping the room.
    void Clear() {
        bytes_.clear();
        events_.clear();
        messages_.clear();
    }

    // Calls cell(row, column, bytes, form), rowEnd(row, cells) and
    // error(row, column, message) in the order added.
    template <typename CellFn, typename RowEndFn, typename ErrorFn>
    void Replay(CellFn&& cell, RowEndFn&& rowEnd, ErrorFn&& error) {
        std::size_t start = 0;
        for (const Event& event : events_) {
            switch (event.kind) {
            case Kind::Cell:
                cell(event.row, event.count,
                     std::string_view(bytes_).substr(start, event.end - start), event.form);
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

// Takes batches on a thread of its own, in the order handed over, a few
// waiting at the most.
template <typename Batch> class BatchThread {
public:
    using Take = std::function<void(Batch&)>;

    // Starts the thread; throws std::system_error when none can be had.
    explicit BatchThread(Take take)
        : take_(std::move(take))
        , thread_([this] { Run(); }) {}
    // Stops where it is, unless Finish came first, and waits for the thread.
    ~BatchThread() { Stop(); }

    // Takes no more batches, and waits for the one being taken.
    void Stop() noexcept {
        {
            const std::lock_guard lock(mutex_);
            stopped_ = true;
            ended_ = true;
        }
        batchOrEnd_.notify_one();
        if (thread_.joinable())
            thread_.join();
    }
    BatchThread(const BatchThread&) = delete;
    BatchThread& operator=(const BatchThread&) = delete;

    // Hands a batch over, once there is room; throws what the taking threw.
    void Put(Batch batch) {
        {
            std::unique_lock lock(mutex_);
            roomOrFailure_.wait(lock, [this] { return failure_ || batches_.size() < Room; });
            if (!failure_)
                batches_.push_back(std::move(batch));
        }
        batchOrEnd_.notify_one();
        RethrowFailure();
    }

    // A batch taken before, emptied, for the next hand-over: so that the
    // batches keep their room instead of asking for it anew.
    Batch Spare() {
        Batch spare;
        {
            const std::lock_guard lock(mutex_);
            if (!spares_.empty()) {
                spare = std::move(spares_.back());
                spares_.pop_back();
            }
        }
        spare.Clear();
        return spare;
    }

    // Waits until every batch is taken; throws what the taking threw.
    void Finish() {
        {
            const std::lock_guard lock(mutex_);
            ended_ = true;
        }
        batchOrEnd_.notify_one();
        thread_.join();
        RethrowFailure();
    }

private:
    static constexpr std::size_t Room = 4;

    void Run() {
        for (;;) {
            Batch batch;
            {
                std::unique_lock lock(mutex_);
                batchOrEnd_.wait(lock, [this] { return !batches_.empty() || ended_; });
                if (stopped_ || batches_.empty())
                    return;
                batch = std::move(batches_.front());
                batches_.pop_front();
            }
            roomOrFailure_.notify_one();
            try {
                take_(batch);
                const std::lock_guard lock(mutex_);
                if (spares_.size() < Room)
                    spares_.push_back(std::move(batch));
            } catch (...) {
                const std::lock_guard lock(mutex_);
                failure_ = std::current_exception();
                batches_.clear();
                roomOrFailure_.notify_one();
                return;
            }
        }
    }

    void RethrowFailure() {
        std::exception_ptr failure;
        {
            const std::lock_guard lock(mutex_);
            failure = failure_;
        }
        if (failure)
            std::rethrow_exception(failure);
    }

    Take take_;
    std::mutex mutex_;
    std::condition_variable roomOrFailure_;
    std::condition_variable batchOrEnd_;
    std::deque<Batch> batches_;
    std::vector<Batch> spares_;
    bool ended_ = false;   // no more batches come
    bool stopped_ = false; // the rest is not to be taken
    std::exception_ptr failure_;
    std::thread thread_;
};

// The checks of an import's cells.
using CheckingThread = BatchThread<ReadBatch>;

} // namespace weapontable
