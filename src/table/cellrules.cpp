#include "cellrules.h"

#include "tokenizer.h"

#include <algorithm>

namespace weapontable {

namespace {

constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr bool BreaksField(char c) {
    return weapondata::IsSeparator(c) || c == '\r' || c == '\n' || c == '\0';
}

std::string_view WithoutMinus(std::string_view text) {
    if (text.starts_with('-'))
        text.remove_prefix(1);
    return text;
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

bool IsWholeNumber(std::string_view text) {
    const std::string_view digits = WithoutMinus(text);
    return !digits.empty() && std::all_of(digits.begin(), digits.end(), IsDigit);
}

bool IsDecimalNumber(std::string_view text) {
    const std::string_view number = WithoutMinus(text);
    const auto digits = std::count_if(number.begin(), number.end(), IsDigit);
    const auto points = std::count(number.begin(), number.end(), '.');
    return digits > 0 && points <= 1 && static_cast<std::size_t>(digits + points) == number.size();
}

} // namespace weapontable
