#include "weapondocument.h"

#include "fileerrors.h"
#include "headerdate.h"
#include "identifierrule.h"
#include "tokenizer.h"
#include "weaponfile.h"

#include <exception>
#include <xxhash.h>

namespace weapondata {

namespace {

// A fast 64-bit hash: the whole file is hashed at every load and save.
std::uint64_t HashOf(std::string_view bytes) {
    return XXH3_64bits(bytes.data(), bytes.size());
}

} // namespace

LoadOutcome WeaponDocument::Load(const std::string& path, std::string* invalidText) {
    if (!FileExists(path))
        return LoadOutcome::Missing;
    FileVersion version;
    std::string text = ReadWholeFile(path, &version);
    weaponLines_ = LineList(SplitLines(text));
    if (LineOfHidingNul(text) || BadConfig(weaponLines_)) {
        weaponLines_.Clear();
        if (invalidText)
            *invalidText = std::move(text);
        return LoadOutcome::Invalid;
    }
    DeleteComments(weaponLines_);
    onDisk_ = DiskCopy{path, version, HashOf(text)};
    return LoadOutcome::Loaded;
}

std::vector<std::string> WeaponDocument::ListIdentifiers() {
    std::vector<std::string> identifiers;
    identifiers.reserve(weaponLines_.AsVector().size());
    for (std::string& line : weaponLines_.AsVector()) {
        if (!IsRecordLine(line))
            continue;
        identifiers.push_back(GetToken(line, Identifier));
        Normalize(line); // the same as SetToken with field 1's own value
    }
    return identifiers;
}

void WeaponDocument::Clear() {
    weaponLines_.Clear();
    modified_ = false;
}

int WeaponDocument::FindFirst(std::string_view identifier) const {
    for (int index = 0; index < weaponLines_.Count(); ++index) {
        if (TokenView(weaponLines_[index], Identifier) == identifier)
            return index;
    }
    return -1;
}

std::optional<std::string> WeaponDocument::PutRecord(const RecordEdit& edit) {
    modified_ = true;
    // Only the first line of the identifier is the one the window shows; any
    // other line with the same identifier keeps its own values.
    const int index = FindFirst(edit.identifier);
    if (index < 0)
        return std::nullopt;
    weaponLines_.Put(index, RebuildRecord(weaponLines_[index], edit));
    return weaponLines_[index];
}

bool WeaponDocument::DiffersFromRecord(const RecordEdit& edit) const {
    const int index = FindFirst(edit.identifier);
    return index >= 0 && RebuildRecord(weaponLines_[index], edit) != weaponLines_[index];
}

void WeaponDocument::AddWeapon(std::string_view identifier) {
    weaponLines_.Append(NewRecordLine(identifier));
    modified_ = true;
}

void WeaponDocument::RenameWeapon(std::string_view oldIdentifier, std::string_view newIdentifier) {
    for (std::string& line : weaponLines_.AsVector()) {
        if (TokenView(line, Identifier) == oldIdentifier)
            line = SetToken(line, Identifier, newIdentifier);
    }
    modified_ = true;
}

bool WeaponDocument::DeleteWeapon(std::string_view identifier) {
    const int index = FindFirst(identifier);
    if (index < 0)
        return false;
    weaponLines_.Delete(index);
    modified_ = true;
    return true;
}

bool WeaponDocument::IdentifierInUse(std::string_view identifier,
                                     std::string_view exception) const {
    for (const std::string& line : weaponLines_) {
        const std::string_view taken = TokenView(line, Identifier);
        if (taken != exception && EqualIgnoringCase(taken, identifier))
            return true;
    }
    return false;
}

bool WeaponDocument::DoSave(const std::string& path) {
    if (WriteBack)
        WriteBack();
    // The header and the terminator go into the written text only; the line
    // list keeps its records whether the write succeeds or fails.
    std::string reason;
    try {
        const std::string text = WrittenFileText(weaponLines_, CurrentHeaderDate());
        const FileVersion written = WriteWholeFileMakingWritable(path, text);
        modified_ = false;
        RememberIfCurrentFile(path, written, text);
        return true;
    } catch (const FileWriteError& error) {
        reason = error.Reason();
    } catch (const std::exception&) {
    }
    if (FailureReport)
        FailureReport(WriteFailureMessage(path, reason));
    return false;
}

bool WeaponDocument::ChangedOnDisk() const {
    if (!onDisk_ || currentFileName_.empty() || onDisk_->path != currentFileName_)
        return false;
    // Gone, or no file any more: writing it loses nothing, or fails.
    const std::optional<FileVersion> now = VersionOf(currentFileName_);
    if (!now || !FileExists(currentFileName_))
        return false;
    if (*now == onDisk_->version)
        return false;
    // Touched, copied back or rewritten: only other bytes count as a change.
    try {
        return HashOf(ReadWholeFile(currentFileName_)) != onDisk_->hash;
    } catch (const FileOpenError&) {
        return true;
    }
}

void WeaponDocument::RememberIfCurrentFile(const std::string& path, const FileVersion& written,
                                           std::string_view text) {
    if (currentFileName_.empty())
        return;
    const std::optional<FileVersion> current = VersionOf(currentFileName_);
    const bool sameFile =
        path == currentFileName_ ||
        (current && current->device == written.device && current->inode == written.inode);
    if (sameFile)
        onDisk_ = DiskCopy{currentFileName_, written, HashOf(text)};
}

std::string WriteFailureMessage(const std::string& path, const std::string& reason) {
    std::string message =
        "Unable to save to '" + path + "'\n\nThis file may be in use or write protected.";
    if (!reason.empty())
        message += "\n" + reason;
    return message;
}

} // namespace weapondata
