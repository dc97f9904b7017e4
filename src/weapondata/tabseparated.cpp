/*
 * Converts cell rows to and from tab-separated text. TabSeparatedText joins each row's cells with
 * tabs and ends every row with a line feed. ParseTabSeparated splits the lines that ForEachLine
 * gives at tabs, then pads every row to the widest.
 */
#include "tabseparated.h"

#include "linelist.h"

#include <algorithm>

namespace weapondata {

std::string TabSeparatedText(const CellRows& rows) {
    std::string text;
    for (const std::vector<std::string>& row : rows) {
        for (std::size_t cell = 0; cell < row.size(); ++cell) {
            if (cell > 0)
                text += '\t';
            text += row[cell];
        }
        text += '\n';
    }
    return text;
}

CellRows ParseTabSeparated(std::string_view text) {
    CellRows rows;
    std::size_t width = 0;
    ForEachLine(text, [&](std::string_view line) {
        std::vector<std::string>& row = rows.emplace_back();
        for (std::size_t start = 0;;) {
            const std::size_t tab = line.find('\t', start);
            // When tab is npos, tab - start is huge and substr takes the rest of the line. For
            // example, "a\t\tb" gives "a", "" and "b", and an empty line gives one empty cell.
            row.emplace_back(line.substr(start, tab - start));
            if (tab == std::string_view::npos)
                break;
            start = tab + 1;
        }
        width = std::max(width, row.size());
    });
    for (std::vector<std::string>& row : rows)
        row.resize(width);
    return rows;
}

} // namespace weapondata
