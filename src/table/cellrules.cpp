/*
 * Finds the first byte a record field cannot hold and names it for messages. A break is a
 * separator as weapondata defines it, a CR, an LF or a NUL.
 */
#include "cellrules.h"

#include "tokenizer.h"

#include <algorithm>

namespace weapontable {

namespace {

constexpr bool BreaksField(char c) {
    return weapondata::IsSeparator(c) || c == '\r' || c == '\n' || c == '\0';
}

} // namespace

std::size_t FindFieldBreakingByte(std::string_view field) {
    const auto found = std::find_if(field.begin(), field.end(), BreaksField);
    return found == field.end() ? std::string_view::npos
                                : static_cast<std::size_t>(found - field.begin());
}

std::string_view DescribeFieldBreakingByte(char byte) {
    switch (byte) {
    case '\0':
        return "a NUL byte";
    case '\r':
    case '\n':
        return "a line break";
    case '\t':
        return "a tab";
    default:
        return "a blank";
    }
}

} // namespace weapontable
