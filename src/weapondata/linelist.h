#pragma once

// An ordered list of 8-bit text lines, with the whole-text conversion that
// weapon files are read and written with. Strings hold bytes as they are;
// nothing is converted.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace weapondata {

// What ends every line that is written.
constexpr std::string_view LineBreak = "\r\n";

class LineList {
public:
    using Lines = std::vector<std::string>;

    LineList() = default;
    LineList(std::initializer_list<std::string> lines)
        : lines_(lines) {}
    explicit LineList(Lines lines)
        : lines_(std::move(lines)) {}

    int Count() const { return static_cast<int>(lines_.size()); }
    bool Empty() const { return lines_.empty(); }
    const std::string& Get(int index) const { return lines_.at(static_cast<std::size_t>(index)); }
    const std::string& operator[](int index) const { return Get(index); }
    void Put(int index, std::string line) {
        lines_.at(static_cast<std::size_t>(index)) = std::move(line);
    }
    void Append(std::string line) { lines_.push_back(std::move(line)); }
    void Delete(int index) { lines_.erase(lines_.begin() + CheckedIndex(index)); }
    void Clear() { lines_.clear(); }

    const Lines& AsVector() const { return lines_; }
    Lines& AsVector() { return lines_; }
    auto begin() const { return lines_.begin(); }
    auto end() const { return lines_.end(); }

    // Every line followed by CR LF, the last one included.
    std::string Text() const;

    // Replaces the lines with those of text. CR LF, a lone CR and a lone LF
    // each end a line (LF CR is two breaks); a break at the very end adds no
    // empty line; the first NUL ends the text.
    void SetText(std::string_view text);

    friend bool operator==(const LineList&, const LineList&) = default;

private:
    std::ptrdiff_t CheckedIndex(int index) const;

    Lines lines_;
};

// Calls visit(line) for every line of text, in order, by the rules of
// LineList::SetText; the lines are views into text.
template <typename Visitor> void ForEachLine(std::string_view text, Visitor&& visit) {
    text = text.substr(0, text.find('\0'));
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
        visit(text.substr(start, brk - start));
        start = brk + 1;
        if (brk == nextCr && start == nextLf)
            ++start; // CR LF is one break
    }
}

// Splits text into lines by the rules of LineList::SetText.
std::vector<std::string> SplitLines(std::string_view text);

} // namespace weapondata
