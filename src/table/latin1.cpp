/*
 * Converts between Latin-1 bytes and UTF-8. All-ASCII text is copied whole with no per-byte work.
 * AppendUtf8AsLatin1 decodes multi-byte sequences with DecodeMultiByte and stops at the first
 * invalid sequence or the first character above U+00FF. ReadUtf8AsLatin1 returns a view of its
 * input when the input is ASCII, and otherwise a view into room.
 */
#include "latin1.h"

#include <algorithm>

namespace weapontable {

namespace {

constexpr bool IsContinuation(unsigned char byte) {
    // Continuation bytes have the form 10xxxxxx.
    return (byte & 0xC0) == 0x80;
}

// The character of a UTF-8 sequence of two to four bytes at the start of
// text, with its length; length 0 when the sequence is not valid (overlong
// forms, surrogates and values above U+10FFFF included).
struct Decoded {
    char32_t character = 0;
    std::size_t length = 0;
};

Decoded DecodeMultiByte(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    char32_t character = 0;
    char32_t smallest = 0;
    // Lead bytes C0 and C1 could only start overlong forms, and F5 and above only values past
    // U+10FFFF, so they are rejected here.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, character = lead & 0x1F, smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, character = lead & 0x0F, smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, character = lead & 0x07, smallest = 0x10000;
    } else {
        return {};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (i >= text.size() || !IsContinuation(static_cast<unsigned char>(text[i])))
            return {};
        // Example: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
        character = (character << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    }
    // Catches overlong forms that the lead check lets through: E0 80 80 gives 0, which is below
    // 0x800.
    if (character < smallest || character > 0x10FFFF ||
        (character >= 0xD800 && character <= 0xDFFF))
        return {};
    return {character, length};
}

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0; });
}

} // namespace

void AppendLatin1AsUtf8(std::string& out, std::string_view bytes) {
    if (IsAscii(bytes)) {
        out += bytes; // ASCII as it is
        return;
    }
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out += c;
        } else {
            // Example: 0xE9 gives 0xC0 | 3 = C3, then 0x80 | 0x29 = A9.
            out += static_cast<char>(0xC0 | (byte >> 6));
            out += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
}

Latin1Problem AppendUtf8AsLatin1(std::string& out, std::string_view utf8) {
    if (IsAscii(utf8)) {
        out += utf8; // ASCII as it is
        return {};
    }
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const auto byte = static_cast<unsigned char>(utf8[pos]);
        if (byte < 0x80) {
            out += utf8[pos++];
            continue;
        }
        const Decoded decoded = DecodeMultiByte(utf8.substr(pos));
        // The bytes before pos have already been appended to out. The problem carries that
        // position and the lead byte.
        if (decoded.length == 0)
            return {Latin1Problem::InvalidUtf8, pos, 0, byte};
        // Latin-1 has no byte for the character, so the problem carries its code point instead, as
        // for U+20AC.
        if (decoded.character > 0xFF)
            return {Latin1Problem::BeyondLatin1, pos, decoded.character, 0};
        // From U+0080 to U+00FF the code point equals the Latin-1 byte.
        out += static_cast<char>(decoded.character);
        pos += decoded.length;
    }
    return {};
}

Latin1Problem ReadUtf8AsLatin1(std::string_view utf8, std::string& room, std::string_view& bytes) {
    if (IsAscii(utf8)) {
        bytes = utf8;
        return {};
    }
    room.clear();
    const Latin1Problem problem = AppendUtf8AsLatin1(room, utf8);
    // On a problem, room holds only the part before it, and bytes views that part.
    bytes = room;
    return problem;
}

} // namespace weapontable
