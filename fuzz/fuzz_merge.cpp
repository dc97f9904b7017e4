// Two weapon tables in one input, split at the first NUL byte (which would
// end a table's text anyway): B before it, X after it; without a NUL, B is
// empty. For tables that load and repeat no identifier, merging a side's
// changes onto a base that has them, or that has no others, gives that side:
//   merge(B, X, X) = merge(B, B, X) = merge(B, X, B) = X as weapons and fields,
//   without conflicts, and merge(B, X, X) keeps X's order;
//   diff(X, X) is empty, and diff(B, X) is empty exactly when B and X hold
//   the same weapons with the same fields.
// Weapons and fields are read here by the tokenizer alone, apart from the
// matching that diff and merge do.

#include "fuzzcheck.h"
#include "identifierrule.h"
#include "recordtable.h"
#include "tablediff.h"
#include "tablemerge.h"
#include "textrecords.h"
#include "tokenizer.h"
#include "weaponfile.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

using weaponcompare::MergeTables;
using weaponcompare::RecordTable;

// Each weapon's fields by its identifier in capitals.
using Weapons = std::map<std::string, std::vector<std::string>>;

Weapons WeaponsOf(const std::vector<std::string_view>& records) {
    Weapons weapons;
    for (const std::string_view line : records) {
        std::vector<std::string> fields;
        for (int field = 1; field <= weapondata::RecordFieldCount; ++field)
            fields.push_back(weapondata::GetToken(line, field));
        weapons.emplace(weapondata::UpperCaseIdentifier(fields.front()), std::move(fields));
    }
    return weapons;
}

// The records of a clean merge, as the written file loads again.
std::vector<std::string> MergedRecords(const RecordTable& base, const RecordTable& ours,
                                       const RecordTable& theirs) {
    const weaponcompare::MergedTable merged = MergeTables(base, ours, theirs);
    FUZZ_CHECK(merged.conflicts.empty());
    const std::vector<std::string_view> lines(merged.lines.begin(), merged.lines.end());
    const std::string text = weapondata::WrittenFileText(lines, "01/02/2003");
    const auto records = weapondata::LoadableRecords(text);
    FUZZ_CHECK(records.has_value());
    return std::vector<std::string>(records->begin(), records->end());
}

Weapons WeaponsOf(const std::vector<std::string>& records) {
    return WeaponsOf(std::vector<std::string_view>(records.begin(), records.end()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t nul = bytes.find('\0');
    const std::string_view baseText = nul == std::string_view::npos ? "" : bytes.substr(0, nul);
    const std::string_view sideText = nul == std::string_view::npos ? bytes : bytes.substr(nul + 1);

    const auto baseRecords = weapondata::LoadableRecords(baseText);
    const auto sideRecords = weapondata::LoadableRecords(sideText);
    const std::optional<RecordTable> base = weaponcompare::TableOfText(baseText);
    const std::optional<RecordTable> side = weaponcompare::TableOfText(sideText);
    FUZZ_CHECK(base.has_value() == baseRecords.has_value());
    FUZZ_CHECK(side.has_value() == sideRecords.has_value());
    if (!base || !side || !base->Repeats().empty() || !side->Repeats().empty())
        return 0;

    const Weapons expected = WeaponsOf(*sideRecords);
    const std::vector<std::string> fromBoth = MergedRecords(*base, *side, *side);
    FUZZ_CHECK(WeaponsOf(fromBoth) == expected);
    FUZZ_CHECK(WeaponsOf(MergedRecords(*base, *base, *side)) == expected);
    FUZZ_CHECK(WeaponsOf(MergedRecords(*base, *side, *base)) == expected);
    // Both sides alike: the side itself, in its order and normal form.
    FUZZ_CHECK(fromBoth.size() == sideRecords->size());
    for (std::size_t index = 0; index < fromBoth.size(); ++index)
        FUZZ_CHECK(fromBoth[index] == weapondata::SetToken((*sideRecords)[index], 0, {}));

    FUZZ_CHECK(weaponcompare::DiffTables(*side, *side).empty());
    FUZZ_CHECK(weaponcompare::DiffTables(*base, *side).empty() ==
               (WeaponsOf(*baseRecords) == expected));
    return 0;
}
