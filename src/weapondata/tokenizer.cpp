#include "tokenizer.h"

namespace weapondata {

int GetTokenCount(std::string_view line) {
    int count = 1;
    const std::size_t length = line.size();
    for (std::size_t pos = 0; pos < length; ++pos) {
        // Each separator run counts once, at its last character.
        if (IsSeparator(line[pos]) && (pos + 1 == length || !IsSeparator(line[pos + 1])))
            ++count;
    }
    return count;
}

std::string GetToken(std::string_view line, int n) { return std::string(TokenView(line, n)); }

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

std::string NormalForm(std::string_view line) { return SetToken(line, 0, {}); }

} // namespace weapondata
