#include "textrecords.h"

#include "linelist.h"
#include "weaponfile.h"

namespace weapondata {

std::optional<std::vector<std::string_view>> LoadableRecords(std::string_view text) {
    if (LineOfHidingNul(text))
        return std::nullopt;
    std::vector<std::string_view> records;
    bool loads = true;
    ForEachLine(text, [&](std::string_view line) {
        if (!IsAcceptableLine(line))
            loads = false;
        else if (IsRecordLine(line))
            records.push_back(line);
    });
    if (!loads)
        return std::nullopt;
    return records;
}

} // namespace weapondata
