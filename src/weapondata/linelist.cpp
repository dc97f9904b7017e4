#include "linelist.h"

#include <algorithm>
#include <stdexcept>

namespace weapondata {

std::vector<std::string> SplitLines(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    std::vector<std::string> lines;
    std::size_t start = 0;
    const std::size_t length = text.size();
    // The next CR and the next LF are looked up with memchr-fast find and
    // kept until the split passes them.
    std::size_t nextCr = text.find('\r');
    std::size_t nextLf = text.find('\n');
    while (start < length) {
        if (nextCr < start)
            nextCr = text.find('\r', start);
        if (nextLf < start)
            nextLf = text.find('\n', start);
        const std::size_t brk = std::min({nextCr, nextLf, length});
        lines.emplace_back(text.substr(start, brk - start));
        start = brk + 1;
        if (brk == nextCr && start == nextLf)
            ++start; // CR LF is one break
    }
    return lines;
}

std::string LineList::Text() const {
    std::size_t size = 0;
    for (const std::string& line : lines_)
        size += line.size() + 2;
    std::string text;
    text.reserve(size);
    for (const std::string& line : lines_) {
        text += line;
        text += "\r\n";
    }
    return text;
}

void LineList::SetText(std::string_view text) {
    lines_ = SplitLines(text);
}

std::ptrdiff_t LineList::CheckedIndex(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= lines_.size())
        throw std::out_of_range("line index out of range");
    return index;
}

} // namespace weapondata
