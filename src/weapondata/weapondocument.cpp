#include "weapondocument.h"

#include "fileservices.h"
#include "headerdate.h"
#include "tokenizer.h"
#include "weaponfile.h"

#include <exception>

namespace weapondata {

LoadOutcome WeaponDocument::Load(const std::string& path) {
    if (!FileExists(path))
        return LoadOutcome::Missing;
    LineList lines;
    lines.LoadFromFile(path);
    WeaponLines = std::move(lines);
    // The validity rule and the stripping in one walk over the lines, as
    // BadConfig followed by DeleteComments would have them.
    std::vector<std::string>& kept = WeaponLines.AsVector();
    auto end = kept.begin();
    for (std::string& line : kept) {
        if (!IsAcceptableLine(line)) {
            WeaponLines.Clear();
            return LoadOutcome::Invalid;
        }
        if (!IsRecordLine(line))
            continue;
        if (&*end != &line)
            *end = std::move(line);
        ++end;
    }
    kept.erase(end, kept.end());
    return LoadOutcome::Loaded;
}

std::vector<std::string> WeaponDocument::ListIdentifiers() {
    std::vector<std::string> identifiers;
    identifiers.reserve(WeaponLines.AsVector().size());
    for (std::string& line : WeaponLines.AsVector()) {
        if (!IsRecordLine(line))
            continue;
        identifiers.push_back(GetToken(line, 1));
        Normalize(line); // the same as SetToken with field 1's own value
    }
    return identifiers;
}

int WeaponDocument::FindFirst(std::string_view identifier, bool skipComments) const {
    for (int index = 0; index < WeaponLines.Count(); ++index) {
        const std::string& line = WeaponLines[index];
        if (skipComments && KindOf(line) == LineKind::Comment)
            continue;
        if (TokenView(line, 1) == identifier)
            return index;
    }
    return -1;
}

std::vector<int> WeaponDocument::FindAll(std::string_view identifier) const {
    std::vector<int> matches;
    for (int index = 0; index < WeaponLines.Count(); ++index) {
        if (TokenView(WeaponLines[index], 1) == identifier)
            matches.push_back(index);
    }
    return matches;
}

bool WeaponDocument::DoSave(const std::string& path) {
    if (WriteBack)
        WriteBack();
    // The header and the terminator go into the written text only; the line
    // list keeps its records whether the write succeeds or fails.
    try {
        const std::string text = WrittenFileText(WeaponLines, CurrentHeaderDate());
        SetNotReadOnly(path);
        WriteWholeFile(path, text);
        Modified = false;
        return true;
    } catch (const std::exception&) {
        if (FailureReport)
            FailureReport(WriteFailureMessage(path));
        return false;
    }
}

std::string WriteFailureMessage(const std::string& path) {
    return "Unable to save to '" + path + "'\n\nThis file may be in use or write protected.";
}

} // namespace weapondata
