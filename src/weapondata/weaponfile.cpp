/*
 * Turns a weapon file's text into judged, numbered lines and back. LineOfHidingNul finds a NUL
 * that would cut off later lines. JudgeLine sorts one line into record, dropped line, wrong field
 * count or conflict marker, and BadConfig and DeleteComments apply that verdict to a whole
 * numbered list, to reject the file or keep only its records. Marker lines are recognised and
 * built from one shared mapping of markers to characters. WrittenFileText goes the other way: it
 * sizes the whole output first, then appends every line with LineBreak.
 */
#include "weaponfile.h"

#include "largebuffer.h"
#include "programinfo.h"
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

namespace {

// None has no marker character and yields NUL.
constexpr char MarkerCharacter(ConflictMarker marker) {
    switch (marker) {
    case ConflictMarker::OursStart:
        return '<';
    case ConflictMarker::BaseStart:
        return '|';
    case ConflictMarker::TheirsStart:
        return '=';
    case ConflictMarker::End:
        return '>';
    case ConflictMarker::None:
        break;
    }
    return '\0';
}

} // namespace

ConflictMarker ConflictMarkerOf(std::string_view line) {
    // Too short, or an eighth byte that is not a separator, rules out every marker before any
    // character is compared.
    if (line.size() < ConflictMarkerLength ||
        (line.size() > ConflictMarkerLength && !IsSeparator(line[ConflictMarkerLength])))
        return ConflictMarker::None;
    for (const ConflictMarker marker : {ConflictMarker::OursStart, ConflictMarker::BaseStart,
                                        ConflictMarker::TheirsStart, ConflictMarker::End}) {
        const char c = MarkerCharacter(marker);
        // The first differing byte sits at 7 or later, or there is none (npos): "======= theirs"
        // gives 7, so TheirsStart.
        if (line.find_first_not_of(c) >= ConflictMarkerLength)
            return marker;
    }
    return ConflictMarker::None;
}

std::string ConflictMarkerLine(ConflictMarker marker, std::string_view label) {
    std::string line(ConflictMarkerLength, MarkerCharacter(marker));
    if (!label.empty())
        line.append(1, ' ').append(label);
    return line;
}

namespace {

// The judgement, with the record's fields counted by count(line).
template <typename Count> LineVerdict Judge(std::string_view line, Count count) {
    // Markers are checked only on record lines and before the field count, so a marker line is
    // Marker whatever its field count.
    if (!IsRecordLine(line))
        return LineVerdict::Dropped;
    if (ConflictMarkerOf(line) != ConflictMarker::None)
        return LineVerdict::Marker;
    return count(line) == RecordFieldCount ? LineVerdict::Record : LineVerdict::FieldCount;
}

} // namespace

LineVerdict JudgeLine(std::string_view line) {
    return Judge(line, GetTokenCount);
}

LineVerdict JudgeLine(std::string_view line, std::span<std::string_view, RecordFieldCount> fields,
                      int& count) {
    // A dropped or marker line never runs the counter, so it leaves count at 0.
    count = 0;
    return Judge(line,
                 [&](std::string_view record) { return count = SplitTokens(record, fields); });
}

bool IsAcceptableLine(std::string_view line) {
    const LineVerdict verdict = JudgeLine(line);
    return verdict == LineVerdict::Record || verdict == LineVerdict::Dropped;
}

std::vector<NumberedLine> NumberedLines(std::string_view text) {
    std::vector<NumberedLine> lines;
    // Weapons' lines are over a hundred bytes long.
    lines.reserve(text.size() / 100);
    int number = 0;
    ForEachLine(text, [&](std::string_view line) { lines.push_back({line, ++number}); });
    return lines;
}

bool BadConfig(std::span<const NumberedLine> lines) {
    // all_of is true on an empty range, so an empty list is not bad.
    return !std::all_of(lines.begin(), lines.end(),
                        [](const NumberedLine& line) { return IsAcceptableLine(line.line); });
}

void DeleteComments(std::vector<NumberedLine>& lines) {
    std::erase_if(lines, [](const NumberedLine& line) { return !IsRecordLine(line.line); });
}

std::array<std::string, HeaderLineCount> HeaderLines(std::string_view date) {
    return {"# Generated with " + std::string(programinfo::NameAndVersion),
            "# Created " + std::string(date), "# ----------"};
}

std::string WrittenFileText(std::span<const std::string_view> records, std::string_view date) {
    const std::array<std::string, HeaderLineCount> header = HeaderLines(date);
    const std::string_view footer[] = {"", Terminator};
    // The exact final size, summed first, lets ReserveLarge allocate once before the appends.
    std::size_t size = 0;
    for (const std::string_view line : header)
        size += line.size() + LineBreak.size();
    for (const std::string_view line : records)
        size += line.size() + LineBreak.size();
    for (const std::string_view line : footer)
        size += line.size() + LineBreak.size();
    std::string text;
    ReserveLarge(text, size);
    const auto write = [&text](std::string_view line) {
        text.append(line).append(LineBreak);
    };
    std::for_each(header.begin(), header.end(), write);
    std::for_each(records.begin(), records.end(), write);
    std::for_each(std::begin(footer), std::end(footer), write);
    return text;
}

std::string WrittenFileText(const LineList& records, std::string_view date) {
    // The views point into records, which outlives the call.
    const std::vector<std::string_view> views(records.begin(), records.end());
    return WrittenFileText(views, date);
}

} // namespace weapondata
