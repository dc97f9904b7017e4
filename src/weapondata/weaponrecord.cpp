/*
 * Builds a new weapon's record line from the field table's defaults. It also maps fire-type
 * keywords to choice indices and back, with Melee as the fallback in both directions.
 */
#include "weaponrecord.h"

namespace weapondata {

std::string NewRecordLine(std::string_view identifier) {
    std::string line(identifier);
    for (const RecordField& field : RecordFields) {
        if (field.field != Identifier)
            line.append(1, ' ').append(field.defaultValue);
    }
    return line;
}

int FireTypeIndexOf(std::string_view keyword) {
    // The loop starts at 1 because index 0 is the fallback returned below, so "MELEE" and any
    // unknown text both give 0.
    for (std::size_t index = 1; index < FireTypeChoices.size(); ++index) {
        if (FireTypeChoices[index].keyword == keyword)
            return static_cast<int>(index);
    }
    return 0;
}

std::string_view FireTypeKeywordOf(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= FireTypeChoices.size())
        return FireTypeChoices[0].keyword;
    return FireTypeChoices[static_cast<std::size_t>(index)].keyword;
}

} // namespace weapondata
