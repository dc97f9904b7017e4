#pragma once

// Conversion of a text to a signed 32-bit integer, as the Flags field is read.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace weapondata {

// The text is not an integer. The message carries the text as it stood.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(std::string_view text)
        : std::runtime_error("'" + std::string(text) + "' is not a valid integer value") {}
};

// Accepts an optional "+" or "-" followed by decimal digits within the 32-bit
// range, or one of the prefixes "$", "x", "X", "0x", "0X" followed by
// hexadecimal digits that fit in 32 bits, taken as a bit pattern ("$FFFFFFFF"
// is -1). Nothing may stand before or after. Nothing for any other text.
std::optional<std::int32_t> ToInt32(std::string_view text);

// ToInt32 that throws ConversionError for a text that is not an integer.
std::int32_t StrToInt(std::string_view text);

} // namespace weapondata
