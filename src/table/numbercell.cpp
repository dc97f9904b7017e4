#include "numbercell.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace weapontable {

namespace {

constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A decimal as sign, digits without leading zeros, and the power of ten of
// the last digit: -4.0E-2 is "-", "40", -3.
struct Decimal {
    bool negative = false;
    std::string digits;
    std::int64_t exponent = 0;
};

std::optional<Decimal> ParseDecimal(std::string_view text) {
    Decimal number;
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        number.negative = text[at++] == '-';
    bool anyDigit = false;
    bool point = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (IsDigit(c)) {
            anyDigit = true;
            if (!number.digits.empty() || c != '0')
                number.digits += c;
            if (point)
                --number.exponent;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    if (at < text.size()) {
        if (text[at] != 'e' && text[at] != 'E')
            return std::nullopt;
        std::string_view power = text.substr(at + 1);
        if (!power.empty() && power[0] == '+')
            power.remove_prefix(1);
        std::int32_t shift = 0;
        const auto [end, error] = std::from_chars(power.data(), power.data() + power.size(), shift);
        if (power.empty() || error != std::errc() || end != power.data() + power.size())
            return std::nullopt;
        number.exponent += shift;
    }
    return number;
}

// The number rounded half away from zero to `decimals` digits after the
// point, written out; nothing when longer than LongestNumberText.
std::optional<std::string> Rounded(const Decimal& number, std::int64_t decimals) {
    if (decimals < 0 || decimals > static_cast<std::int64_t>(LongestNumberText))
        return std::nullopt;
    std::string digits = number.digits;
    std::int64_t exponent = number.exponent;
    if (digits.empty())
        exponent = -decimals; // zero
    // Digits below 10^-decimals go, rounding the rest.
    if (exponent < -decimals) {
        const std::int64_t drop = -decimals - exponent;
        const bool up = drop <= static_cast<std::int64_t>(digits.size()) &&
                        digits[digits.size() - static_cast<std::size_t>(drop)] >= '5';
        digits.resize(drop < static_cast<std::int64_t>(digits.size())
                          ? digits.size() - static_cast<std::size_t>(drop)
                          : 0);
        exponent = -decimals;
        if (up) {
            std::size_t at = digits.size();
            while (at > 0 && digits[at - 1] == '9')
                digits[--at] = '0';
            if (at == 0)
                digits.insert(digits.begin(), '1');
            else
                ++digits[at - 1];
        }
    }
    // Zeros up to 10^-decimals, then at least one digit before the point.
    if (exponent - (-decimals) + static_cast<std::int64_t>(digits.size()) >
        static_cast<std::int64_t>(LongestNumberText))
        return std::nullopt;
    digits.append(static_cast<std::size_t>(exponent + decimals), '0');
    if (digits.size() <= static_cast<std::size_t>(decimals))
        digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
    const bool zero = std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0'; });
    std::string text = number.negative && !zero ? "-" : "";
    text += std::string_view(digits).substr(0, digits.size() - static_cast<std::size_t>(decimals));
    if (decimals > 0)
        text += '.' + digits.substr(digits.size() - static_cast<std::size_t>(decimals));
    if (text.size() > LongestNumberText)
        return std::nullopt;
    return text;
}

// Drops zeros at the end of the fraction while more than minDecimals
// remain, and the point with the last of them.
void TrimZeros(std::string& text, int minDecimals) {
    const std::size_t point = text.find('.');
    if (point == std::string::npos)
        return;
    std::size_t end = text.size();
    while (end > point + 1 + static_cast<std::size_t>(std::max(minDecimals, 0)) &&
           text[end - 1] == '0')
        --end;
    if (end == point + 1)
        --end;
    text.resize(end);
}

// The decimals of a number text in its plainest form, as NumberCellDecimals
// tells them, by its syntax alone.
std::optional<int> PlainDecimals(std::string_view text) {
    // One pass: an optional "-", the whole part, and "." with the fraction.
    std::size_t at = text.starts_with('-') ? 1 : 0;
    const bool negative = at == 1;
    const std::size_t whole = at;
    while (at < text.size() && IsDigit(text[at]))
        ++at;
    if (at == whole || (at - whole > 1 && text[whole] == '0'))
        return std::nullopt;
    std::size_t fraction = 0;
    if (at < text.size()) {
        if (text[at] != '.')
            return std::nullopt;
        const std::size_t first = ++at;
        while (at < text.size() && IsDigit(text[at]))
            ++at;
        fraction = at - first;
        if (fraction == 0 || at != text.size())
            return std::nullopt;
    }
    // The digits from the first that is not zero.
    std::size_t significant = 0;
    for (std::size_t digit = whole; digit < text.size(); ++digit) {
        if (text[digit] != '.' && (significant > 0 || text[digit] != '0'))
            ++significant;
    }
    if (significant == 0)
        return negative ? std::nullopt : std::optional<int>(static_cast<int>(fraction));
    if (significant > static_cast<std::size_t>(SpreadsheetDigits))
        return std::nullopt;
    return static_cast<int>(fraction);
}

} // namespace

std::optional<int> NumberCellDecimals(std::string_view text) {
    const std::optional<int> decimals = PlainDecimals(text);
    // A cell is a number only when import gives the text back from it.
    if (!decimals || NumberCellText(text, DecimalPlaces{*decimals, *decimals}) != text)
        return std::nullopt;
    return decimals;
}

std::optional<std::string> NumberCellText(std::string_view value,
                                          std::optional<DecimalPlaces> places) {
    // A value stored as the field was written, in the format's decimals,
    // is its own text: the common case, where the cell was not changed.
    if (places && places->minDecimals == places->decimals && value.size() <= LongestNumberText &&
        PlainDecimals(value) == places->decimals)
        return std::string(value);
    const std::optional<Decimal> number = ParseDecimal(value);
    if (!number)
        return std::nullopt;
    if (places) {
        std::optional<std::string> text = Rounded(*number, places->decimals);
        if (text)
            TrimZeros(*text, places->minDecimals);
        return text;
    }
    // General: SpreadsheetDigits digits from the first, the point where the
    // value puts it.
    const std::int64_t leading =
        number->exponent + static_cast<std::int64_t>(number->digits.size());
    std::optional<std::string> text =
        Rounded(*number, std::max<std::int64_t>(0, SpreadsheetDigits - leading));
    if (text)
        TrimZeros(*text, 0);
    return text;
}

} // namespace weapontable
