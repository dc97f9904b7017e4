/*
 * Converts between a line list and one text. Text puts CR LF after every line, and SetText splits
 * through ForEachLine, so lines holding no CR, LF or NUL come back unchanged, an empty last line
 * included.
 */
#include "linelist.h"

#include <algorithm>
#include <stdexcept>

namespace weapondata {

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    ForEachLine(text, [&lines](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

std::string LineList::Text() const {
    std::size_t size = 0;
    for (const std::string& line : lines_)
        size += line.size() + LineBreak.size();
    std::string text;
    text.reserve(size);
    for (const std::string& line : lines_)
        text.append(line).append(LineBreak);
    return text;
}

void LineList::SetText(std::string_view text) {
    lines_ = SplitLines(text);
}

// The result is signed so that Delete can add it to an iterator.
std::ptrdiff_t LineList::CheckedIndex(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= lines_.size())
        throw std::out_of_range("line index out of range");
    return index;
}

} // namespace weapondata
