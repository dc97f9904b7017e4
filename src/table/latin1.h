#pragma once

// The 8-bit table as UTF-8 text and back. Each byte of the table is the
// character of the same number (ISO 8859-1), so all 256 values map to
// characters U+0000 to U+00FF and back without loss.

#include <cstddef>
#include <string>
#include <string_view>

namespace weapontable {

// What some spreadsheets put at the start of a UTF-8 file to mark it as one.
constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

// Appends the UTF-8 form of each byte: bytes below 128 as they are, the
// others as two bytes.
void AppendLatin1AsUtf8(std::string& out, std::string_view bytes);

// Why UTF-8 text has no 8-bit form.
struct Latin1Problem {
    enum Kind {
        None,
        InvalidUtf8,  // a byte that starts or continues no valid UTF-8 sequence
        BeyondLatin1, // a character above U+00FF
    };
    Kind kind = None;
    std::size_t offset = 0; // of the sequence in the text
    char32_t character = 0; // for BeyondLatin1
    unsigned char byte = 0; // for InvalidUtf8: the first byte of the sequence
};

// Appends the byte of each character of utf8. Stops at the first character
// that has no byte and tells which; out then holds the bytes before it.
Latin1Problem AppendUtf8AsLatin1(std::string& out, std::string_view utf8);

// The bytes of utf8's characters into bytes: utf8 itself when it is ASCII,
// else what AppendUtf8AsLatin1 makes of it in room.
Latin1Problem ReadUtf8AsLatin1(std::string_view utf8, std::string& room, std::string_view& bytes);

} // namespace weapontable
