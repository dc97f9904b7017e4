/*
 * Returns a text's record lines under the editor's load rule. LoadableNumberedRecords runs the
 * refusals and the comment deletion, and LoadableRecords keeps only each record's line view.
 */
#include "textrecords.h"

#include "weaponfile.h"

namespace weapondata {

std::optional<std::vector<std::string_view>> LoadableRecords(std::string_view text) {
    const std::optional<std::vector<NumberedRecord>> numbered = LoadableNumberedRecords(text);
    if (!numbered)
        return std::nullopt;
    std::vector<std::string_view> records;
    records.reserve(numbered->size());
    for (const NumberedRecord& record : *numbered)
        records.push_back(record.line);
    return records;
}

std::optional<std::vector<NumberedRecord>> LoadableNumberedRecords(std::string_view text) {
    // The load rule's steps (weaponfile.h).
    if (LineOfHidingNul(text))
        return std::nullopt;
    // Refusals come before DeleteComments, so a text with a hiding NUL or a bad config yields
    // nothing rather than part of its records.
    std::vector<NumberedLine> lines = NumberedLines(text);
    if (BadConfig(lines))
        return std::nullopt;
    DeleteComments(lines);
    return lines;
}

} // namespace weapondata
