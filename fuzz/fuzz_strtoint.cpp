// Checks StrToInt against a separately written reading of its rules for any
// bytes: the value where the text is an integer, ConversionError with the
// text in its message everywhere else.

#include "fuzzcheck.h"
#include "integerconversion.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Empty text fails, so a lone sign or a prefix with no digits is not a number.
bool AllOf(std::string_view text, std::string_view allowed) {
    return !text.empty() && text.find_first_not_of(allowed) == std::string_view::npos;
}

// Digits with leading zeros dropped, so that length tells the magnitude.
std::string_view Significant(std::string_view digits) {
    // An all-zero run such as "000" gives an empty view, which ValueOf reads as 0.
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string_view::npos ? std::string_view{} : digits.substr(first);
}

// Any character other than 0-9 and a-f is read as an uppercase hex digit; callers pass only
// checked digit strings short enough not to overflow.
std::uint64_t ValueOf(std::string_view digits, unsigned base) {
    std::uint64_t value = 0;
    for (const char c : digits) {
        unsigned digit = 0;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<unsigned>(c - 'a') + 10;
        else
            digit = static_cast<unsigned>(c - 'A') + 10;
        value = value * base + digit;
    }
    return value;
}

std::optional<std::int32_t> ReferenceDecimal(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (!AllOf(text, "0123456789"))
        return std::nullopt;
    const std::string_view digits = Significant(text);
    // Ten significant digits always fit in int64, so the range test below decides: "-2147483648"
    // is kept as INT32_MIN, while "2147483648" is refused.
    if (digits.size() > 10)
        return std::nullopt;
    const auto magnitude = static_cast<std::int64_t>(ValueOf(digits, 10));
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> ReferenceHexadecimal(std::string_view text) {
    // The first prefix that matches decides; if its digits are bad the result is nullopt and no
    // later prefix is tried.
    for (const std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (!text.starts_with(prefix))
            continue;
        const std::string_view digits = text.substr(prefix.size());
        if (!AllOf(digits, "0123456789abcdefABCDEF") || Significant(digits).size() > 8)
            return std::nullopt;
        // At most 8 hex digits fit in 32 bits; going through uint32 gives the two's-complement
        // value, so "0xFFFFFFFF" yields -1.
        return static_cast<std::int32_t>(
            static_cast<std::uint32_t>(ValueOf(Significant(digits), 16)));
    }
    return std::nullopt;
}

std::optional<std::int32_t> ReferenceStrToInt(std::string_view text) {
    // Decimal is tried first; a signed text like "+0x1" then matches no hex prefix and fails.
    if (const auto value = ReferenceDecimal(text))
        return value;
    return ReferenceHexadecimal(text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::int32_t> expected = ReferenceStrToInt(text);
    try {
        const std::int32_t value = weapondata::StrToInt(text);
        // Returning a value is only correct when the reference accepts the text, and the two
        // values must be equal.
        FUZZ_CHECK(expected.has_value());
        FUZZ_CHECK(value == *expected);
    } catch (const weapondata::ConversionError& error) {
        // Throwing is only correct when the reference refuses the text as well.
        FUZZ_CHECK(!expected.has_value());
        // The message is a C string: a NUL in the text cuts it short.
        if (text.find('\0') == std::string_view::npos)
            FUZZ_CHECK(error.what() == "'" + std::string(text) + "' is not a valid integer value");
    }
    return 0;
}
