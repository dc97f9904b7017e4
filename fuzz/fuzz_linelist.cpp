// Splits any bytes into lines and runs them through the validity rule, the
// stripping of non-records and the listing, checking what each step promises.

#include "fuzzcheck.h"
#include "linelist.h"
#include "referencetokenizer.h"
#include "tokenizer.h"
#include "weapondocument.h"
#include "weaponfile.h"
#include "weaponrecord.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using weapondata::LineList;

// CR LF, a lone CR and a lone LF each end a line; no line after a final break;
// nothing after the first NUL.
std::vector<std::string> ReferenceLines(std::string_view text) {
    // Everything from the first NUL on is ignored; without a NUL, find gives npos and substr keeps
    // the whole text.
    text = text.substr(0, text.find('\0'));
    std::vector<std::string> lines;
    std::string current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') {
            current += text[i];
            continue;
        }
        // Every break ends the current line even when it is empty, so "a\n\nb" gives "a", "", "b".
        lines.push_back(std::move(current));
        current.clear();
        // A CR directly followed by LF is one break: "a\r\nb" gives "a" and "b" with no empty line
        // between them.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
    }
    // Text after the last break counts only if it is nonempty, so "a\n" gives just "a".
    if (!current.empty())
        lines.push_back(std::move(current));
    return lines;
}

// A record is any line that is nonempty, does not start with '#', and is not exactly
// ENDWEAPONDATA.
bool ReferenceIsRecord(std::string_view line) {
    return !line.empty() && line.front() != '#' && line != "ENDWEAPONDATA";
}

void CheckTextRoundTrip(const LineList& lines) {
    LineList again;
    // Parsing the joined text again must rebuild a list equal to the one it came from.
    again.SetText(lines.Text());
    FUZZ_CHECK(again == lines);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    LineList lines;
    lines.SetText(text);

    FUZZ_CHECK(lines.AsVector() == ReferenceLines(text));
    for (const std::string& line : lines)
        FUZZ_CHECK(line.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos);
    CheckTextRoundTrip(lines);

    bool expectBad = false;
    std::vector<std::string> records;
    for (const std::string& line : lines) {
        if (!ReferenceIsRecord(line))
            continue;
        records.push_back(line);
        const auto fieldCount = static_cast<int>(reference::Fields(line).size());
        // A single record whose field count differs from RecordFieldCount is enough for BadConfig
        // to be expected true.
        expectBad = expectBad || fieldCount != weapondata::RecordFieldCount;
    }
    std::vector<weapondata::NumberedLine> numbered = weapondata::NumberedLines(text);
    FUZZ_CHECK(static_cast<int>(numbered.size()) == lines.Count());
    const bool bad = weapondata::BadConfig(numbered);
    FUZZ_CHECK(bad == expectBad);

    weapondata::DeleteComments(numbered);
    lines = LineList();
    for (const weapondata::NumberedLine& line : numbered)
        lines.Append(std::string(line.line));
    // After DeleteComments only the reference records may remain, in their original order.
    FUZZ_CHECK(lines.AsVector() == records);
    for (const std::string& line : lines) {
        FUZZ_CHECK(weapondata::KindOf(line) == weapondata::LineKind::Record);
        if (!bad)
            FUZZ_CHECK(weapondata::GetTokenCount(line) == weapondata::RecordFieldCount);
    }

    // The checks below expect listing to leave each weapon line as the joined form of its fields,
    // with field 1 of each line as its identifier.
    weapondata::WeaponDocument document(lines);
    const std::vector<std::string> identifiers = document.ListIdentifiers();
    const LineList& listed = document.WeaponLines();
    FUZZ_CHECK(listed.Count() == lines.Count());
    FUZZ_CHECK(identifiers.size() == records.size());
    for (int i = 0; i < listed.Count(); ++i) {
        const std::string& line = listed[i];
        FUZZ_CHECK(line == reference::Joined(reference::Fields(lines[i])));
        FUZZ_CHECK(identifiers[static_cast<std::size_t>(i)] == weapondata::GetToken(line, 1));
    }
    CheckTextRoundTrip(listed);
    return 0;
}
