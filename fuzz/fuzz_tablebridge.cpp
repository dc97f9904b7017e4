// Any bytes, first as a weapon table: a table that loads must come back from
// export and import exactly as the editor saves it, in both cell forms,
// unless a record names the fields as the header row does (import refuses
// such a row). Then
// the same bytes as CSV: an import that is accepted must give record lines
// the editor loads, and those must survive export and import unchanged.

#include "fuzzcheck.h"
#include "linelist.h"
#include "tableexport.h"
#include "tableimport.h"
#include "tokenizer.h"
#include "weapondocument.h"
#include "weaponfile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view Date = "01/02/2003";

bool NamesTheFields(std::string_view record) {
    int column = 0;
    int names = 0;
    weapondata::ForEachToken(record, [&](std::string_view field) {
        names += weapontable::IsFieldName(++column, field) ? 1 : 0;
    });
    return names >= weapontable::FieldNamesOfAHeaderRow;
}

void CheckTable(std::string_view bytes, bool byteOrderMark) {
    std::vector<weapondata::NumberedLine> numbered = weapondata::NumberedLines(bytes);
    if (weapondata::BadConfig(numbered))
        return;
    weapondata::DeleteComments(numbered);
    weapondata::LineList lines;
    for (const weapondata::NumberedLine& line : numbered)
        lines.Append(std::string(line.line));
    for (const std::string& record : lines) {
        if (NamesTheFields(record))
            return;
    }
    // What the editor's save writes after loading: records in normal form.
    weapondata::WeaponDocument document(lines);
    document.ListIdentifiers();
    const std::string saved = weapondata::WrittenFileText(document.WeaponLines(), Date);

    for (const bool plain : {false, true}) {
        const std::string csv = weapontable::ExportTable(lines, {plain, byteOrderMark});
        const weapontable::ImportResult imported =
            weapontable::ImportTable(csv, weapontable::ImportOptions{});
        FUZZ_CHECK(imported.Accepted());
        FUZZ_CHECK(weapondata::WrittenFileText(imported.Records(), Date) == saved);
    }
}

void CheckCsv(std::string_view bytes) {
    const weapontable::ImportResult imported =
        weapontable::ImportTable(bytes, weapontable::ImportOptions{});
    FUZZ_CHECK(imported.Accepted() == (imported.errors == 0));
    if (!imported.Accepted()) {
        FUZZ_CHECK(imported.Records().empty());
        return;
    }
    const std::vector<std::string_view> records = imported.Records();
    for (const std::string_view line : records)
        FUZZ_CHECK(weapondata::IsRecordLine(line) && weapondata::IsAcceptableLine(line));
    const weapontable::ImportResult again = weapontable::ImportTable(
        weapontable::ExportTable(records, {}), weapontable::ImportOptions{});
    FUZZ_CHECK(again.Accepted());
    FUZZ_CHECK(again.Records() == records);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckTable(bytes, size % 2 == 1);
    CheckCsv(bytes);
    return 0;
}
