#pragma once

// The checks of an import on a thread of their own: the reading thread hands
// the cells over in batches, a few batches at a time, and the checks take
// them in the order read. On two cores reading and checking then take about
// half the time they take one after the other.

#include "batchthread.h"

#include <cstddef>
#include <string>
#include <string_view>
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

// The checks of an import's cells.
using CheckingThread = BatchThread<ReadBatch>;

} // namespace weapontable
