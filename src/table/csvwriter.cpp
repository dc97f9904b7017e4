#include "csvwriter.h"

namespace weapontable {

void AppendCsvCell(std::string& out, std::string_view cell) {
    if (cell.find_first_of("\",\r\n") == std::string_view::npos) {
        out += cell;
        return;
    }
    out += '"';
    for (std::size_t quote = cell.find('"'); quote != std::string_view::npos;
         quote = cell.find('"')) {
        out.append(cell.substr(0, quote + 1)).append(1, '"');
        cell.remove_prefix(quote + 1);
    }
    out.append(cell).append(1, '"');
}

} // namespace weapontable
