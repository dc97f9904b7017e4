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

} // namespace weapontable
