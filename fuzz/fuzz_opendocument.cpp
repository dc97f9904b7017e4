// Any bytes as an OpenDocument spreadsheet, twice: as the file itself, and
// as the content.xml of an archive that is otherwise sound, so that the XML
// reader sees inputs a mutated zip archive would rarely reach. An import
// must refuse or accept without a crash, and an accepted one must give
// record lines the editor loads that survive export and import unchanged.

#include "fuzzcheck.h"
#include "opendocument.h"
#include "opendocumentexport.h"
#include "opendocumentimport.h"
#include "tableimport.h"
#include "tokenizer.h"
#include "weaponfile.h"
#include "ziparchive.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

void CheckImport(std::string_view archive) {
    const weapontable::ImportResult imported =
        weapontable::ImportOpenDocument(archive, weapontable::ImportOptions{});
    FUZZ_CHECK(imported.Accepted() == (imported.errors == 0));
    if (!imported.Accepted()) {
        FUZZ_CHECK(imported.Records().empty());
        return;
    }
    const std::vector<std::string_view> records = imported.Records();
    for (const std::string_view line : records) {
        FUZZ_CHECK(weapondata::IsRecordLine(line) && weapondata::IsAcceptableLine(line));
        // A control character has no place in the XML export writes.
        if (std::any_of(line.begin(), line.end(), [](char c) { return c > 0 && c < 0x20; }))
            return;
    }
    const weapontable::ImportResult again = weapontable::ImportOpenDocument(
        weapontable::ExportOpenDocument(records), weapontable::ImportOptions{});
    FUZZ_CHECK(again.Accepted());
    FUZZ_CHECK(again.Records() == records);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckImport(bytes);
    const weapontable::ZipEntryToWrite entries[] = {
        {"mimetype", weapontable::OpenDocumentMimeType, false},
        {"content.xml", bytes, true},
    };
    CheckImport(weapontable::WriteZipArchive(entries));
    return 0;
}
