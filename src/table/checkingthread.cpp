/*
 * ReadBatch stores a reader's cells, row ends and errors as events in order. Cell bytes are
 * appended to one string, and each cell event keeps its end offset, so Replay can slice them back
 * out.
 */
#include "checkingthread.h"

#include <utility>

namespace weapontable {

void ReadBatch::AddCell(int row, int column, std::string_view bytes, unsigned char form) {
    if (events_.empty()) {
        // Room is reserved only on a fresh batch; Clear keeps it for later batches.
        bytes_.reserve(FullBatchBytes);
        events_.reserve(FullBatchEvents);
    }
    bytes_ += bytes;
    // Only the end offset is kept; Replay takes the start from the previous cell's end.
    events_.push_back({Kind::Cell, form, row, column, bytes_.size()});
}

void ReadBatch::AddRowEnd(int row, int cells) {
    events_.push_back({Kind::RowEnd, 0, row, cells, 0});
}

void ReadBatch::AddError(int row, int column, std::string message) {
    messages_.push_back(std::move(message));
    // The end field holds the message's index for an error.
    events_.push_back({Kind::Error, 0, row, column, messages_.size() - 1});
}

bool ReadBatch::Full() const {
    return bytes_.size() >= FullBatchBytes || events_.size() >= FullBatchEvents;
}

} // namespace weapontable
