#include "csvwriter.h"

#include <algorithm>

namespace weapontable {

void AppendQuotedText(std::string& out, std::string_view text) {
    out += '"';
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"') {
            out.append(text.data() + run, i + 1 - run).append(1, '"');
            run = i + 1;
        }
    }
    out.append(text.data() + run, text.size() - run).append(1, '"');
}

void AppendCsvCell(std::string& out, std::string_view cell) {
    // Plain loops: cells are short, and a library search per character or
    // per quote costs more than the cell.
    const bool quoted = std::any_of(cell.begin(), cell.end(), [](char c) {
        return c == '"' || c == CsvSeparator || c == '\r' || c == '\n';
    });
    if (quoted)
        AppendQuotedText(out, cell);
    else
        out += cell;
}

} // namespace weapontable
