#pragma once

// Writing CSV by RFC 4180: cells separated by commas, rows ended by CR LF, a
// cell quoted only when it holds a comma, a quote or a line break, and a
// quote inside a quoted cell doubled.

#include <string>
#include <string_view>

namespace weapontable {

constexpr char CsvSeparator = ',';
constexpr std::string_view CsvRowEnd = "\r\n";

// Appends text in double quotes, each quote inside doubled: how CSV quotes a
// cell, and how a spreadsheet formula writes a text.
void AppendQuotedText(std::string& out, std::string_view text);

// Appends one cell, quoted where needed.
void AppendCsvCell(std::string& out, std::string_view cell);

} // namespace weapontable
