#include "weapondocument.h"

#include "fileerrors.h"
#include "fileservices.h"
#include "headerdate.h"
#include "tokenizer.h"
#include "weaponfile.h"

#include <exception>

namespace weapondata {

LoadOutcome WeaponDocument::Load(const std::string& path) {
    if (!FileExists(path))
        return LoadOutcome::Missing;
    FileVersion version;
    const std::string text = ReadWholeFile(path, &version);
    WeaponLines = LineList(SplitLines(text));
    if (LineOfHidingNul(text)) {
        WeaponLines.Clear();
        return LoadOutcome::Invalid;
    }
    onDisk_ = DiskCopy{path, version, std::hash<std::string_view>{}(text)};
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
        const FileVersion written = WriteWholeFile(path, text);
        Modified = false;
        RememberIfCurrentFile(path, written, text);
        return true;
    } catch (const std::exception&) {
        if (FailureReport)
            FailureReport(WriteFailureMessage(path));
        return false;
    }
}

bool WeaponDocument::ChangedOnDisk() const {
    if (!onDisk_ || CurrentFileName.empty() || onDisk_->path != CurrentFileName)
        return false;
    const std::optional<FileVersion> now = VersionOf(CurrentFileName);
    if (!now)
        return false; // gone: writing it loses nothing
    if (*now == onDisk_->version)
        return false;
    // Touched, copied back or rewritten: only other bytes count as a change.
    try {
        return std::hash<std::string_view>{}(ReadWholeFile(CurrentFileName)) != onDisk_->hash;
    } catch (const FileOpenError&) {
        return true;
    }
}

void WeaponDocument::RememberIfCurrentFile(const std::string& path, const FileVersion& written,
                                           std::string_view text) {
    if (CurrentFileName.empty())
        return;
    const std::optional<FileVersion> current = VersionOf(CurrentFileName);
    const bool sameFile =
        path == CurrentFileName ||
        (current && current->device == written.device && current->inode == written.inode);
    if (sameFile)
        onDisk_ = DiskCopy{CurrentFileName, written, std::hash<std::string_view>{}(text)};
}

std::string WriteFailureMessage(const std::string& path) {
    return "Unable to save to '" + path + "'\n\nThis file may be in use or write protected.";
}

} // namespace weapondata
