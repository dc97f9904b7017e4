// Checks the tokenizer against a separately written splitter for any bytes.
// The last input byte gives the length of the value (taken from just before
// it); everything in front is the line.

#include "fuzzcheck.h"
#include "referencetokenizer.h"
#include "tokenizer.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

void CheckReplacement(std::string_view line, const std::vector<std::string_view>& fields, int n,
                      std::string_view value) {
    const int count = static_cast<int>(fields.size());
    const std::string result = weapondata::SetToken(line, n, value);
    // With the value as given, separators included, the result must match the reference join with
    // field n replaced.
    FUZZ_CHECK(result == reference::Joined(fields, n, value));

    // With separators removed, and "x" standing in when nothing is left, the new value must land
    // as exactly field n without changing the field count.
    std::string plain(value);
    std::erase_if(plain, [](char c) { return weapondata::IsSeparator(c); });
    if (plain.empty())
        plain = "x";
    const std::string kept = weapondata::SetToken(line, n, plain);
    FUZZ_CHECK(weapondata::GetTokenCount(kept) == count);
    FUZZ_CHECK(weapondata::GetToken(kept, n) == plain);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view line = input;
    std::string_view value;
    if (!input.empty()) {
        // The length is the last byte modulo 64, capped so it fits before that byte: for
        // "hello,world" followed by byte 69, it is 5, giving the line "hello," and the value
        // "world".
        const std::size_t valueLength =
            std::min<std::size_t>(static_cast<unsigned char>(input.back()) % 64, size - 1);
        line = input.substr(0, size - 1 - valueLength);
        value = input.substr(size - 1 - valueLength, valueLength);
    }

    const std::vector<std::string_view> fields = reference::Fields(line);
    const int count = static_cast<int>(fields.size());

    FUZZ_CHECK(weapondata::GetTokenCount(line) == count);
    for (int n = 1; n <= count; ++n) {
        FUZZ_CHECK(weapondata::GetToken(line, n) == fields[static_cast<std::size_t>(n - 1)]);
        FUZZ_CHECK(weapondata::TokenView(line, n) == fields[static_cast<std::size_t>(n - 1)]);
    }
    // Indices outside 1..count, including the int extremes, must read as empty.
    for (const int outside : {0, -1, count + 1, INT_MIN, INT_MAX})
        FUZZ_CHECK(weapondata::GetToken(line, outside).empty());

    std::vector<std::string_view> visited;
    weapondata::ForEachToken(line, [&](std::string_view field) { visited.push_back(field); });
    FUZZ_CHECK(visited == fields);

    // Normalize must rewrite the line as its fields joined in the reference's way.
    const std::string normal = reference::Joined(fields);
    std::string normalized(line);
    weapondata::Normalize(normalized);
    FUZZ_CHECK(normalized == normal);
    // SetToken with an index outside the line replaces nothing and returns the normal form.
    for (const int outside : {0, -1, count + 1, INT_MIN, INT_MAX})
        FUZZ_CHECK(weapondata::SetToken(line, outside, value) == normal);

    CheckReplacement(line, fields, 1, value);
    CheckReplacement(line, fields, count, value);
    // A third field is picked by the first byte: byte 7 with three fields gives field 2.
    if (!input.empty())
        CheckReplacement(line, fields, 1 + static_cast<unsigned char>(input.front()) % count,
                         value);
    return 0;
}
