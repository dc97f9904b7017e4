#pragma once

// The weapon file as lines: the four kinds of line, the validity rule, the
// stripping of everything but records, and the layout the editor writes.

#include "linelist.h"
#include "weaponrecord.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace weapondata {

constexpr char CommentMark = '#';
constexpr std::string_view Terminator = "ENDWEAPONDATA";

enum class LineKind { Comment, Empty, Terminator, Record };

// Kinds are told apart by exact bytes: a comment starts with "#" in its very
// first character, the terminator stands alone, a line of blanks is a record.
inline LineKind KindOf(std::string_view line) {
    if (line.empty())
        return LineKind::Empty;
    if (line.front() == CommentMark)
        return LineKind::Comment;
    if (line == Terminator)
        return LineKind::Terminator;
    return LineKind::Record;
}

inline bool IsRecordLine(std::string_view line) {
    return KindOf(line) == LineKind::Record;
}

// The lines a merge writes around a conflict, as git writes them:
//   <<<<<<< ours
//   the line as one side has it
//   ||||||| base
//   the line as the common ancestor has it
//   =======
//   the line as the other side has it
//   >>>>>>> theirs
enum class ConflictMarker { None, OursStart, BaseStart, TheirsStart, End };

constexpr std::size_t ConflictMarkerLength = 7;

// Which marker the line is: seven marker characters, then the end of the line
// or a blank or tab (before the label). A marker line is never acceptable, so
// a file with a conflict left in it never loads, however its labels split.
ConflictMarker ConflictMarkerOf(std::string_view line);

// The marker's line with its label after one blank; the bare marker for an
// empty label.
std::string ConflictMarkerLine(ConflictMarker marker, std::string_view label = {});

// The first NUL byte ends a file's text. When anything but more NUL bytes
// follows it, those lines would be lost without a word: the number of the line
// the NUL stands on, counted from 1 as the text splits into lines. Nothing for
// a text without NUL or with NUL padding only at its end.
std::optional<int> LineOfHidingNul(std::string_view text);

// The load rule, in the steps that the editor loads a file by and the
// checker and the programs read one by:
// 1. the text up to its first NUL, split into its lines (ForEachLine); a NUL
//    that hides lines keeps the file from loading (LineOfHidingNul);
// 2. each line judged (JudgeLine); one that is not acceptable keeps the file
//    from loading (BadConfig);
// 3. the comment, empty and terminator lines dropped (DeleteComments): the
//    records, in their order, are the table.

// What the load rule makes of one line.
enum class LineVerdict {
    Record,     // a record of exactly 22 fields
    Dropped,    // a comment, an empty line or the terminator
    FieldCount, // a record of another number of fields
    Marker,     // a conflict marker that a merge left
};

// Judges the line; with fields, a record's fields go there (the first 22 of
// them), and count says how many it has.
LineVerdict JudgeLine(std::string_view line);
LineVerdict JudgeLine(std::string_view line, std::span<std::string_view, RecordFieldCount> fields,
                      int& count);

// A line is acceptable when it is a comment, empty, the terminator, or a
// record of exactly 22 fields that is no conflict marker.
bool IsAcceptableLine(std::string_view line);

// A line of a text with its number, counted from 1 as the reading rules split
// the text.
struct NumberedLine {
    std::string_view line;
    int number;

    friend bool operator==(const NumberedLine&, const NumberedLine&) = default;
};

// The lines of text, numbered, as views into it.
std::vector<NumberedLine> NumberedLines(std::string_view text);

// True when at least one line is not acceptable. An empty list is valid.
bool BadConfig(std::span<const NumberedLine> lines);

// Removes every comment, empty and terminator line; records keep their order.
void DeleteComments(std::vector<NumberedLine>& lines);

// The number of comment lines that open a written file.
constexpr int HeaderLineCount = 3;

// The comment lines that open a written file, for the given date text.
std::array<std::string, HeaderLineCount> HeaderLines(std::string_view date);

// The whole text of a written file: header, records, one empty line and the
// terminator, each line followed by CR LF.
std::string WrittenFileText(std::span<const std::string_view> records, std::string_view date);
std::string WrittenFileText(const LineList& records, std::string_view date);

} // namespace weapondata
