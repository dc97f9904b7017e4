/*
 * Parses a field's integer text by hand. The hexadecimal form is read as an unsigned 32-bit
 * pattern and the decimal form against a bound that depends on its sign, so no value past the
 * 32-bit range is ever built.
 */
#include "integerconversion.h"

namespace weapondata {

namespace {

int DigitValue(char c, int base) {
    int value = base; // not a digit
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    // A letter beyond the base, such as 'a' in base 10, gives 10, which is not below the base, so
    // the result is -1.
    return value < base ? value : -1;
}

// Digits only, at least one, with a value of at most limit.
bool ParseDigits(std::string_view digits, int base, std::uint64_t limit, std::uint64_t& value) {
    if (digits.empty())
        return false;
    value = 0;
    for (const char c : digits) {
        const int digit = DigitValue(c, base);
        if (digit < 0)
            return false;
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
        // The check runs after every digit, so value never exceeds 0xFFFFFFFF * 16 + 15 and cannot
        // overflow 64 bits.
        if (value > limit)
            return false;
    }
    return true;
}

std::size_t HexPrefixLength(std::string_view text) {
    if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X'))
        return 1;
    if (text.starts_with("0x") || text.starts_with("0X"))
        return 2;
    return 0;
}

} // namespace

std::optional<std::int32_t> ToInt32(std::string_view text) {
    std::uint64_t value = 0;
    if (const std::size_t prefix = HexPrefixLength(text); prefix > 0) {
        if (!ParseDigits(text.substr(prefix), 16, 0xFFFFFFFFu, value))
            return std::nullopt;
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    }
    const bool negative = text.starts_with('-');
    const std::size_t signLength = negative || text.starts_with('+') ? 1 : 0;
    // The negative bound is one larger, so "-2147483648" parses while "2147483648" does not.
    const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
    if (!ParseDigits(text.substr(signLength), 10, limit, value))
        return std::nullopt;
    // The value is negated in 64 bits, since 2147483648 only fits an int32 once it is negative.
    const auto magnitude = static_cast<std::int64_t>(value);
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::int32_t StrToInt(std::string_view text) {
    const std::optional<std::int32_t> value = ToInt32(text);
    if (!value)
        throw ConversionError(text);
    return *value;
}

} // namespace weapondata
