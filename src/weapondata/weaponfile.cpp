#include "weaponfile.h"

#include "tokenizer.h"
#include "weaponrecord.h"

#include <algorithm>

namespace weapondata {

std::optional<int> LineOfHidingNul(std::string_view text) {
    const std::size_t nul = text.find('\0');
    if (nul == std::string_view::npos ||
        text.find_first_not_of('\0', nul) == std::string_view::npos)
        return std::nullopt;
    // CR LF is one break, as the reading rules split.
    int line = 1;
    for (std::size_t pos = 0; pos < nul; ++pos) {
        if (text[pos] == '\n' || (text[pos] == '\r' && (pos + 1 == nul || text[pos + 1] != '\n')))
            ++line;
    }
    return line;
}

bool IsAcceptableLine(std::string_view line) {
    return !IsRecordLine(line) || GetTokenCount(line) == RecordFieldCount;
}

bool BadConfig(const LineList& lines) {
    return !std::all_of(lines.begin(), lines.end(),
                        [](const std::string& line) { return IsAcceptableLine(line); });
}

void DeleteComments(LineList& lines) {
    std::erase_if(lines.AsVector(), [](const std::string& line) { return !IsRecordLine(line); });
}

std::array<std::string, 3> HeaderLines(std::string_view date) {
    return {"# Generated with Armorist v0.9", "# Created " + std::string(date), "# ----------"};
}

std::string WrittenFileText(const LineList& records, std::string_view date) {
    LineList file;
    file.AsVector().reserve(static_cast<std::size_t>(records.Count()) + 5);
    for (std::string& line : HeaderLines(date))
        file.Append(std::move(line));
    for (const std::string& line : records)
        file.Append(line);
    file.Append("");
    file.Append(std::string(Terminator));
    return file.Text();
}

} // namespace weapondata
