#include "tokenizer.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace weapondata {

int GetTokenCount(std::string_view line) {
    // Each separator run counts once, where it ends: before a field character
    // or at the end of the line. Written without a carried state so that the
    // compiler can vectorise it.
    const std::size_t length = line.size();
    if (length == 0)
        return 1;
    int runEnds = 0;
    for (std::size_t pos = 0; pos + 1 < length; ++pos)
        runEnds += static_cast<int>(IsSeparator(line[pos])) &
                   static_cast<int>(!IsSeparator(line[pos + 1]));
    return 1 + runEnds + static_cast<int>(IsSeparator(line[length - 1]));
}

std::string GetToken(std::string_view line, int n) {
    return std::string(TokenView(line, n));
}

std::string_view TokenView(std::string_view line, int n) {
    if (n < 1)
        return {};
    int field = 1;
    const std::size_t length = line.size();
    std::size_t pos = 0;
    while (pos < length && field < n) {
        if (IsSeparator(line[pos]) && (pos + 1 == length || !IsSeparator(line[pos + 1])))
            ++field;
        ++pos;
    }
    if (field != n)
        return {};
    std::size_t end = pos;
    while (end < length && !IsSeparator(line[end]))
        ++end;
    return line.substr(pos, end - pos);
}

std::string SetToken(std::string_view line, int n, std::string_view value) {
    std::string result;
    result.reserve(line.size() + value.size());
    int field = 0;
    ForEachToken(line, [&](std::string_view token) {
        ++field;
        if (field > 1)
            result += ' ';
        result += field == n ? value : token;
    });
    return result;
}

namespace {

constexpr std::uint64_t EveryByte = 0x0101010101010101u;
constexpr std::uint64_t HighBits = 0x8080808080808080u;

// The high bit of every byte of word that equals value, and no other bit.
constexpr std::uint64_t BytesEqual(std::uint64_t word, unsigned char value) {
    const std::uint64_t x = word ^ (EveryByte * value);
    return ~(((x & ~HighBits) + ~HighBits) | x) & HighBits;
}

// The separators of eight bytes of a line, one bit per byte in byte order:
// the lowest bit of each separator byte, gathered by one multiplication.
constexpr std::uint64_t SeparatorByteBits(std::uint64_t word) {
    const std::uint64_t lowBits = (BytesEqual(word, ' ') | BytesEqual(word, '\t')) >> 7;
    return (lowBits * 0x0102040810204080u) >> 56;
}

} // namespace

int SplitTokens(std::string_view line, std::span<std::string_view> fields) {
    // Sixty-four bytes at a time: the separators of a block become one bit
    // per byte, and a field ends where a run of separators starts and the
    // next one starts where the run ends, so only the bytes whose kind
    // differs from the byte before matter. Whole blocks keep the walk over
    // those bytes long and its end rare, which a processor predicts well.
    const char* const data = line.data();
    const std::size_t length = line.size();
    const std::size_t room = fields.size();
    std::size_t count = 0;
    std::size_t start = 0;
    bool inSeparators = false;
    const auto change = [&](std::size_t pos, bool intoSeparators) {
        if (!intoSeparators) {
            start = pos;
            return;
        }
        if (count < room)
            fields[count] = std::string_view(data + start, pos - start);
        ++count;
    };
    if constexpr (std::endian::native == std::endian::little) {
        for (std::size_t base = 0; base < length; base += 64) {
            const std::size_t size = std::min<std::size_t>(64, length - base);
            std::uint64_t separators = 0;
            std::size_t word = 0;
            for (; word + 8 <= size; word += 8) {
                std::uint64_t bytes;
                std::memcpy(&bytes, data + base + word, 8);
                separators |= SeparatorByteBits(bytes) << word;
            }
            if (word < size) {
                // Zero bytes past the end are not separators.
                std::uint64_t bytes = 0;
                std::memcpy(&bytes, data + base + word, size - word);
                separators |= SeparatorByteBits(bytes) << word;
            }
            const std::uint64_t inBlock =
                size == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << size) - 1;
            std::uint64_t changes =
                (separators ^ ((separators << 1) | (inSeparators ? 1u : 0u))) & inBlock;
            for (; changes != 0; changes &= changes - 1) {
                const int bit = std::countr_zero(changes);
                change(base + static_cast<std::size_t>(bit), ((separators >> bit) & 1) != 0);
            }
            inSeparators = ((separators >> (size - 1)) & 1) != 0;
        }
    } else {
        for (std::size_t pos = 0; pos < length; ++pos) {
            const bool separator = IsSeparator(data[pos]);
            if (separator != inSeparators)
                change(pos, separator);
            inSeparators = separator;
        }
    }
    // The last field; empty after a run of separators at the end.
    if (count < room)
        fields[count] = inSeparators ? std::string_view(data + length, 0)
                                     : std::string_view(data + start, length - start);
    return static_cast<int>(count + 1);
}

namespace {

// Collapses one word of up to eight bytes of a line: tabs become blanks by
// arithmetic and separators that follow a separator are taken out. The kept
// bytes end up at the low end of the word; returns how many there are.
std::size_t CollapseWord(std::uint64_t& word, bool& previousIsSeparator) {
    const std::uint64_t tabs = BytesEqual(word, '\t');
    const std::uint64_t separators = tabs | BytesEqual(word, ' ');
    const std::uint64_t dropped =
        separators & ((separators << 8) | (previousIsSeparator ? 0x80u : 0u));
    word += (tabs >> 7) * static_cast<std::uint64_t>(' ' - '\t');
    previousIsSeparator = (separators >> 63) != 0;
    // The highest dropped byte first, so that the positions of the lower ones
    // stay put.
    std::size_t kept = 8;
    for (std::uint64_t rest = dropped; rest != 0; --kept) {
        const int highBit = 63 - std::countl_zero(rest);
        const std::uint64_t below = (std::uint64_t{1} << (highBit - 7)) - 1;
        word = (word & below) | ((word >> 8) & ~below);
        rest &= ~(std::uint64_t{1} << highBit);
    }
    return kept;
}

} // namespace

void Normalize(std::string& line) {
    // The normal form is never longer than the line, so the line is collapsed
    // in place, eight bytes at a time. Raw pointers, because a store through
    // the string would make the compiler reload its data pointer.
    char* const data = line.data();
    const std::size_t length = line.size();
    std::size_t in = 0;
    std::size_t out = 0;
    bool previousIsSeparator = false;
    if constexpr (std::endian::native == std::endian::little) {
        for (; length - in >= 8; in += 8) {
            std::uint64_t word;
            std::memcpy(&word, data + in, 8);
            const std::size_t kept = CollapseWord(word, previousIsSeparator);
            // Only bytes already read are overwritten: out never passes in.
            std::memcpy(data + out, &word, 8);
            out += kept;
        }
        if (const std::size_t rest = length - in; rest > 0) {
            // The missing bytes are filled with a field byte, which is never
            // dropped and stays above the line's own bytes.
            std::uint64_t word = EveryByte * static_cast<unsigned char>('x');
            std::memcpy(&word, data + in, rest);
            const std::size_t kept = CollapseWord(word, previousIsSeparator) - (8 - rest);
            std::memcpy(data + out, &word, kept);
            out += kept;
            in = length;
        }
    }
    for (; in < length; ++in) {
        const char c = data[in];
        const bool isSeparator = IsSeparator(c);
        if (!(isSeparator && previousIsSeparator))
            data[out++] = isSeparator ? ' ' : c;
        previousIsSeparator = isSeparator;
    }
    line.resize(out);
}

} // namespace weapondata
