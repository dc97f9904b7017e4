#pragma once

// What a cell must hold to become a field of a record line.

#include <cstddef>
#include <string_view>

namespace weapontable {

// The first byte that a field cannot hold: a blank or tab would split it, a
// line break would end the line, a NUL would end the table. npos when none.
std::size_t FindFieldBreakingByte(std::string_view field);

// What such a byte is, for a message: "a blank", "a tab", "a line break",
// "a NUL byte".
std::string_view DescribeFieldBreakingByte(char byte);

} // namespace weapontable
