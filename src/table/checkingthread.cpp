#include "checkingthread.h"

#include <utility>

namespace weapontable {

namespace {

// A batch is handed over at about this size: small enough to stay in the
// cache, large enough that the hand-over costs little.
constexpr std::size_t FullBytes = 64 * 1024;
constexpr std::size_t FullEvents = 4096;

} // namespace

void ReadBatch::AddCell(int row, int column, std::string_view bytes, unsigned char form) {
    if (events_.empty()) {
        bytes_.reserve(FullBytes);
        events_.reserve(FullEvents);
    }
    bytes_ += bytes;
    events_.push_back({Kind::Cell, form, row, column, bytes_.size()});
}

void ReadBatch::AddRowEnd(int row, int cells) {
    events_.push_back({Kind::RowEnd, 0, row, cells, 0});
}

void ReadBatch::AddError(int row, int column, std::string message) {
    messages_.push_back(std::move(message));
    events_.push_back({Kind::Error, 0, row, column, messages_.size() - 1});
}

bool ReadBatch::Full() const {
    return bytes_.size() >= FullBytes || events_.size() >= FullEvents;
}

CheckingThread::CheckingThread(Check check)
    : check_(std::move(check))
    , thread_([this] { Run(); }) {}

CheckingThread::~CheckingThread() {
    {
        const std::lock_guard lock(mutex_);
        stopped_ = true;
        ended_ = true;
    }
    batchOrEnd_.notify_one();
    if (thread_.joinable())
        thread_.join();
}

void CheckingThread::Put(ReadBatch batch) {
    {
        std::unique_lock lock(mutex_);
        roomOrFailure_.wait(lock, [this] { return failure_ || batches_.size() < Room; });
        if (!failure_)
            batches_.push_back(std::move(batch));
    }
    batchOrEnd_.notify_one();
    RethrowFailure();
}

void CheckingThread::Finish() {
    {
        const std::lock_guard lock(mutex_);
        ended_ = true;
    }
    batchOrEnd_.notify_one();
    thread_.join();
    RethrowFailure();
}

void CheckingThread::Run() {
    for (;;) {
        ReadBatch batch;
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
            check_(batch);
        } catch (...) {
            const std::lock_guard lock(mutex_);
            failure_ = std::current_exception();
            batches_.clear();
            roomOrFailure_.notify_one();
            return;
        }
    }
}

void CheckingThread::RethrowFailure() {
    std::exception_ptr failure;
    {
        const std::lock_guard lock(mutex_);
        failure = failure_;
    }
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace weapontable
