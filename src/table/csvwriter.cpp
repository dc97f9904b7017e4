#include "csvwriter.h"

#include <algorithm>

namespace weapontable {

void AppendCsvCell(std::string& out, std::string_view cell) {
    // Plain loops: cells are short, and a library search per character or
    // per quote costs more than the cell.
    const bool quoted = std::any_of(cell.begin(), cell.end(), [](char c) {
        return c == '"' || c == CsvSeparator || c == '\r' || c == '\n';
    });
    if (!quoted) {
        out += cell;
        return;
    }
    out += '"';
    std::size_t run = 0;
    for (std::size_t i = 0; i < cell.size(); ++i) {
        if (cell[i] == '"') {
            out.append(cell.data() + run, i + 1 - run).append(1, '"');
            run = i + 1;
        }
    }
    out.append(cell.data() + run, cell.size() - run).append(1, '"');
}

} // namespace weapontable
