/*
 * Splits record lines into fields, joins fields back in normal form, and indexes a table's records
 * by identifier up to case. The constructor keeps each record's identifier and the first record of
 * each identifier class, listing every later record of a class as a repeat, so Find gives the
 * first.
 */
#include "recordtable.h"

#include "tokenizer.h"
#include "weaponfile.h"

namespace weaponcompare {

RecordFields FieldsOf(std::string_view line) {
    RecordFields fields{};
    std::size_t index = 0;
    weapondata::ForEachToken(line, [&](std::string_view field) {
        // Tokens past the last field are dropped; a line with fewer tokens leaves the remaining
        // fields as empty views.
        if (index < fields.size())
            fields[index] = field;
        ++index;
    });
    return fields;
}

std::string JoinFields(const RecordFields& fields) {
    // There is one blank between each pair of fields: 22 fields need 21 blanks plus the fields'
    // lengths.
    std::size_t size = fields.size() - 1;
    for (const std::string_view field : fields)
        size += field.size();
    std::string line;
    line.reserve(size);
    for (std::size_t index = 0; index < fields.size(); ++index) {
        if (index > 0)
            line += ' ';
        line += fields[index];
    }
    return line;
}

RecordTable::RecordTable(std::vector<NumberedRecord> records)
    : records_(std::move(records)) {
    identifiers_.reserve(records_.size());
    index_.Reserve(records_.size());
    for (std::size_t index = 0; index < records_.size(); ++index) {
        const std::string_view identifier =
            weapondata::TokenView(records_[index].line, weapondata::Identifier);
        identifiers_.push_back(identifier);
        // Add reports a class when the identifier was already present, and its place is the index
        // of that class's first record.
        if (const auto seen = index_.Add(identifier, static_cast<int>(index))) {
            const auto first = static_cast<std::size_t>(seen->place);
            repeats_.push_back(
                {identifier, records_[index].number, identifiers_[first], records_[first].number});
        }
    }
}

std::optional<std::size_t> RecordTable::Find(std::string_view identifier) const {
    const std::optional<weapondata::IdentifierIndex::Class> found = index_.Find(identifier);
    if (!found)
        return std::nullopt;
    return static_cast<std::size_t>(found->place);
}

std::optional<RecordTable> TableOfText(std::string_view text) {
    std::optional<std::vector<NumberedRecord>> records = weapondata::LoadableNumberedRecords(text);
    if (!records)
        return std::nullopt;
    return RecordTable(std::move(*records));
}

RecordTable TableOfSavedRecords(const weapondata::LineList& records) {
    std::vector<NumberedRecord> numbered;
    numbered.reserve(records.AsVector().size());
    // The number is pre-incremented, so the first record takes the line right after the header.
    int number = weapondata::HeaderLineCount;
    for (const std::string& line : records)
        numbered.push_back({line, ++number});
    return RecordTable(std::move(numbered));
}

} // namespace weaponcompare
