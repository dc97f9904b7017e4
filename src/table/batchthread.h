#pragma once

// Work handed from one thread to another in batches: the thread that makes
// them goes on while a thread of their own takes them, in order.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace weapontable {

// A batch of many small pieces is handed over at about this size: small
// enough to stay in the cache, large enough that the hand-over costs little.
constexpr std::size_t FullBatchBytes = 64 * 1024;
constexpr std::size_t FullBatchEvents = 4096;

// Takes batches on a thread of its own, in the order handed over, Room
// waiting at the most. A Batch is movable and has Clear(), which empties it
// and keeps its room.
template <typename Batch, std::size_t Room = 4> class BatchThread {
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

} // namespace weapontable
