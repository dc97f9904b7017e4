#pragma once

// A plain splitter that the fuzz targets hold the tokenizer against. It is
// written apart from the library on purpose: the same mistake in both would
// go unseen.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace reference {

// k runs of blanks and tabs give k + 1 fields; a run at either end gives an
// empty field there; the empty line is one empty field.
inline std::vector<std::string_view> Fields(std::string_view line) {
    constexpr std::string_view blanks = " \t";
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t run = line.find_first_of(blanks, start);
        if (run == std::string_view::npos) {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, run - start));
        start = line.find_first_not_of(blanks, run);
        if (start == std::string_view::npos) {
            fields.emplace_back();
            return fields;
        }
    }
}

// The fields joined by single blanks, field n (from 1) replaced by value;
// nothing replaced when n is out of range.
inline std::string Joined(const std::vector<std::string_view>& fields, int n = 0,
                          std::string_view value = {}) {
    std::string text;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            text += ' ';
        text += static_cast<int>(i) + 1 == n ? value : fields[i];
    }
    return text;
}

} // namespace reference
