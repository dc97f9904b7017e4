#include "textrecords.h"

#include "linelist.h"
#include "weaponfile.h"

namespace weapondata {

namespace {

// Calls keep(line, number) for every record line; false when the editor
// would not load the text.
template <typename Keep> bool ForEachLoadableRecord(std::string_view text, Keep&& keep) {
    if (LineOfHidingNul(text))
        return false;
    bool loads = true;
    int number = 0;
    ForEachLine(text, [&](std::string_view line) {
        ++number;
        if (!IsAcceptableLine(line))
            loads = false;
        else if (IsRecordLine(line))
            keep(line, number);
    });
    return loads;
}

} // namespace

std::optional<std::vector<std::string_view>> LoadableRecords(std::string_view text) {
    std::vector<std::string_view> records;
    if (!ForEachLoadableRecord(text, [&](std::string_view line, int) { records.push_back(line); }))
        return std::nullopt;
    return records;
}

std::optional<std::vector<NumberedRecord>> LoadableNumberedRecords(std::string_view text) {
    std::vector<NumberedRecord> records;
    if (!ForEachLoadableRecord(text, [&](std::string_view line, int number) {
            records.push_back({line, number});
        }))
        return std::nullopt;
    return records;
}

} // namespace weapondata
