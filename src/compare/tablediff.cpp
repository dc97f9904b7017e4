/*
 * Compares two record tables by identifier and describes the results for people. DiffTables walks
 * the newer table, where each record is either added or compared field by field with the first
 * older record of its identifier. It then walks the older table for identifiers the newer one
 * lacks. DescribeDifference turns one result into a line of text.
 */
#include "tablediff.h"

namespace weaponcompare {

std::vector<Difference> DiffTables(const RecordTable& older, const RecordTable& newer) {
    std::vector<Difference> differences;
    for (std::size_t index = 0; index < newer.Count(); ++index) {
        const NumberedRecord& record = newer[index];
        const std::optional<std::size_t> before = older.Find(newer.IdentifierAt(index));
        if (!before) {
            // An added weapon has no fields to compare, so it is reported once, under the
            // identifier field.
            differences.push_back({Difference::Kind::Added,
                                   std::string(newer.IdentifierAt(index)),
                                   record.number,
                                   weapondata::Identifier,
                                   {},
                                   {}});
            continue;
        }
        const std::string_view oldLine = older[*before].line;
        // Equal lines need no split; only lines that differ are split into fields and compared.
        if (oldLine == record.line)
            continue;
        const RecordFields oldFields = FieldsOf(oldLine);
        const RecordFields newFields = FieldsOf(record.line);
        for (const weapondata::RecordField& field : weapondata::RecordFields) {
            // Field numbers count from 1 and the array counts from 0.
            const std::size_t at = static_cast<std::size_t>(field.field - 1);
            if (oldFields[at] != newFields[at])
                differences.push_back({Difference::Kind::Changed,
                                       std::string(newer.IdentifierAt(index)), record.number,
                                       field.field, std::string(oldFields[at]),
                                       std::string(newFields[at])});
        }
    }
    for (std::size_t index = 0; index < older.Count(); ++index) {
        // Only presence is checked here, because changed weapons were found in the first pass.
        if (!newer.Find(older.IdentifierAt(index)))
            differences.push_back({Difference::Kind::Removed,
                                   std::string(older.IdentifierAt(index)),
                                   older[index].number,
                                   weapondata::Identifier,
                                   {},
                                   {}});
    }
    return differences;
}

std::string DescribeDifference(const Difference& difference) {
    switch (difference.kind) {
    case Difference::Kind::Added:
        return "added " + difference.identifier;
    case Difference::Kind::Removed:
        return "removed " + difference.identifier;
    case Difference::Kind::Changed:
        // A change leaves the switch and is described by its field's name and both of its values.
        break;
    }
    return difference.identifier + ": " +
           std::string(weapondata::FieldInfo(difference.field).name) + ": " + difference.oldValue +
           " -> " + difference.newValue;
}

} // namespace weaponcompare
