#include "recordtable.h"

#include "identifierrule.h"
#include "tokenizer.h"
#include "weaponfile.h"

#include <bit>

namespace weaponcompare {

RecordFields FieldsOf(std::string_view line) {
    RecordFields fields{};
    std::size_t index = 0;
    weapondata::ForEachToken(line, [&](std::string_view field) {
        if (index < fields.size())
            fields[index] = field;
        ++index;
    });
    return fields;
}

std::string JoinFields(const RecordFields& fields) {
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
    hashes_.reserve(records_.size());
    // At most half full, so that probes stay short.
    slots_.assign(std::bit_ceil(records_.size() * 2 + 2), 0);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t index = 0; index < records_.size(); ++index) {
        const std::string_view identifier =
            weapondata::TokenView(records_[index].line, weapondata::Identifier);
        const std::uint32_t hash = weapondata::CaseFoldedHash(identifier);
        identifiers_.push_back(identifier);
        hashes_.push_back(hash);
        std::size_t slot = hash & mask;
        for (; slots_[slot] != 0; slot = (slot + 1) & mask) {
            const std::size_t first = slots_[slot] - 1;
            if (hashes_[first] == hash &&
                weapondata::EqualIgnoringCase(identifiers_[first], identifier)) {
                repeats_.push_back({identifier, records_[index].number, identifiers_[first],
                                    records_[first].number});
                break;
            }
        }
        if (slots_[slot] == 0)
            slots_[slot] = static_cast<std::uint32_t>(index + 1);
    }
}

std::optional<std::size_t> RecordTable::Find(std::string_view identifier) const {
    const std::uint32_t hash = weapondata::CaseFoldedHash(identifier);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hash & mask; slots_[slot] != 0; slot = (slot + 1) & mask) {
        const std::size_t index = slots_[slot] - 1;
        if (hashes_[index] == hash &&
            weapondata::EqualIgnoringCase(identifiers_[index], identifier))
            return index;
    }
    return std::nullopt;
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
    int number = weapondata::HeaderLineCount;
    for (const std::string& line : records)
        numbered.push_back({line, ++number});
    return RecordTable(std::move(numbered));
}

} // namespace weaponcompare
