#include "weapondocument.h"

#include "fileerrors.h"
#include "headerdate.h"
#include "identifierrule.h"
#include "tokenizer.h"
#include "weaponfile.h"

#include <cassert>
#include <exception>
#include <xxhash.h>

namespace weapondata {

namespace {

// A fast 64-bit hash: the whole file is hashed at every load and save.
std::uint64_t HashOf(std::string_view bytes) {
    return XXH3_64bits(bytes.data(), bytes.size());
}

// The record lines of a file's lines in normal form, and the number each had
// in the file.
void KeepRecords(std::vector<std::string>& lines, std::vector<int>& numbers) {
    std::size_t kept = 0;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (!IsRecordLine(lines[index]))
            continue;
        Normalize(lines[index]);
        if (kept != index)
            lines[kept] = std::move(lines[index]);
        numbers.push_back(static_cast<int>(index + 1));
        ++kept;
    }
    lines.resize(kept);
}

std::size_t LineCapacityBytes(const std::string& line) {
    // Short lines live inside the string object itself.
    return line.capacity() > std::string().capacity() ? line.capacity() + 1 : 0;
}

} // namespace

WeaponDocument::WeaponDocument(LineList records)
    : weaponLines_(std::move(records))
    , loadedLines_(static_cast<std::size_t>(weaponLines_.Count()), 0) {
    for (std::string& line : weaponLines_.AsVector()) {
        if (IsRecordLine(line))
            Normalize(line);
    }
}

int WeaponDocument::LoadedLine(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= loadedLines_.size())
        return 0;
    return loadedLines_[static_cast<std::size_t>(index)];
}

// Listeners ------------------------------------------------------------------

int WeaponDocument::AddListener(DocumentListener listener) {
    const int id = nextListener_++;
    listeners_.emplace(id, std::move(listener));
    return id;
}

void WeaponDocument::RemoveListener(int id) {
    listeners_.erase(id);
}

void WeaponDocument::Announce(const DocumentChange& change) {
    // A listener may remove itself or another while it is told.
    std::vector<int> ids;
    ids.reserve(listeners_.size());
    for (const auto& [id, listener] : listeners_)
        ids.push_back(id);
    for (const int id : ids) {
        if (const auto found = listeners_.find(id); found != listeners_.end())
            found->second(change);
    }
}

void WeaponDocument::AnnounceLines(const Step& step, bool reverted) {
    std::vector<LineChange> changes;
    changes.reserve(step.size());
    const auto told = [reverted](const StoredChange& change) {
        if (!reverted)
            return LineChange{change.kind, change.index, change.before, change.after};
        switch (change.kind) {
        case LineChange::Kind::Inserted:
            return LineChange{LineChange::Kind::Removed, change.index, change.after, {}};
        case LineChange::Kind::Removed:
            return LineChange{LineChange::Kind::Inserted, change.index, {}, change.before};
        case LineChange::Kind::Replaced:
            break;
        }
        return LineChange{change.kind, change.index, change.after, change.before};
    };
    if (reverted) {
        for (auto change = step.rbegin(); change != step.rend(); ++change)
            changes.push_back(told(*change));
    } else {
        for (const StoredChange& change : step)
            changes.push_back(told(change));
    }
    Announce(DocumentChange{DocumentChange::Kind::Lines, changes});
}

void WeaponDocument::SetCleanStep(std::optional<std::size_t> step) {
    const bool wasModified = Modified();
    cleanStep_ = step;
    if (Modified() != wasModified)
        Announce(DocumentChange{DocumentChange::Kind::Modified, {}});
}

// Loading ----------------------------------------------------------------------

void WeaponDocument::Reset(LineList lines, std::vector<int> loadedLines, std::string fileName) {
    const bool wasModified = Modified();
    const bool otherName = fileName != currentFileName_;
    weaponLines_ = std::move(lines);
    loadedLines_ = std::move(loadedLines);
    currentFileName_ = std::move(fileName);
    steps_.clear();
    step_ = 0;
    cleanStep_ = 0;
    Announce(DocumentChange{DocumentChange::Kind::Reset, {}});
    if (otherName)
        Announce(DocumentChange{DocumentChange::Kind::FileName, {}});
    if (wasModified)
        Announce(DocumentChange{DocumentChange::Kind::Modified, {}});
}

LoadOutcome WeaponDocument::Load(const std::string& path, std::string* invalidText) {
    if (!FileExists(path))
        return LoadOutcome::Missing;
    FileVersion version;
    std::string text = ReadWholeFile(path, &version);
    LineList lines(SplitLines(text));
    if (LineOfHidingNul(text) || BadConfig(lines)) {
        if (invalidText)
            *invalidText = std::move(text);
        return LoadOutcome::Invalid;
    }
    std::vector<int> numbers;
    numbers.reserve(lines.AsVector().size());
    KeepRecords(lines.AsVector(), numbers);
    onDisk_ = DiskCopy{path, version, HashOf(text)};
    Reset(std::move(lines), std::move(numbers), path);
    return LoadOutcome::Loaded;
}

void WeaponDocument::Clear() {
    Reset(LineList(), {}, std::string());
}

std::vector<std::string> WeaponDocument::ListIdentifiers() const {
    std::vector<std::string> identifiers;
    identifiers.reserve(weaponLines_.AsVector().size());
    for (const std::string& line : weaponLines_) {
        if (IsRecordLine(line))
            identifiers.push_back(GetToken(line, Identifier));
    }
    return identifiers;
}

// Weapons ------------------------------------------------------------------------

int WeaponDocument::FindFirst(std::string_view identifier) const {
    for (int index = 0; index < weaponLines_.Count(); ++index) {
        if (TokenView(weaponLines_[index], Identifier) == identifier)
            return index;
    }
    return -1;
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

// Steps ----------------------------------------------------------------------------

void WeaponDocument::Apply(const StoredChange& change) {
    auto& lines = weaponLines_.AsVector();
    const auto at = static_cast<std::size_t>(change.index);
    switch (change.kind) {
    case LineChange::Kind::Replaced:
        lines[at] = change.after;
        loadedLines_[at] = 0;
        break;
    case LineChange::Kind::Inserted:
        lines.insert(lines.begin() + change.index, change.after);
        loadedLines_.insert(loadedLines_.begin() + change.index, 0);
        break;
    case LineChange::Kind::Removed:
        lines.erase(lines.begin() + change.index);
        loadedLines_.erase(loadedLines_.begin() + change.index);
        break;
    }
}

void WeaponDocument::Revert(const StoredChange& change) {
    auto& lines = weaponLines_.AsVector();
    const auto at = static_cast<std::size_t>(change.index);
    switch (change.kind) {
    case LineChange::Kind::Replaced:
        lines[at] = change.before;
        loadedLines_[at] = change.loadedBefore;
        break;
    case LineChange::Kind::Inserted:
        lines.erase(lines.begin() + change.index);
        loadedLines_.erase(loadedLines_.begin() + change.index);
        break;
    case LineChange::Kind::Removed:
        lines.insert(lines.begin() + change.index, change.before);
        loadedLines_.insert(loadedLines_.begin() + change.index, change.loadedBefore);
        break;
    }
}

void WeaponDocument::Replace(Step& step, int index, std::string line) {
    const auto at = static_cast<std::size_t>(index);
    // The old line moves into the step; the list gets a copy of the new one.
    StoredChange change{LineChange::Kind::Replaced, index, std::move(weaponLines_.AsVector()[at]),
                        std::move(line), loadedLines_[at]};
    Apply(change);
    step.push_back(std::move(change));
}

void WeaponDocument::Insert(Step& step, int index, std::string line) {
    StoredChange change{LineChange::Kind::Inserted, index, std::string(), std::move(line), 0};
    Apply(change);
    step.push_back(std::move(change));
}

void WeaponDocument::Remove(Step& step, int index) {
    const auto at = static_cast<std::size_t>(index);
    StoredChange change{LineChange::Kind::Removed, index, weaponLines_[index], std::string(),
                        loadedLines_[at]};
    Apply(change);
    step.push_back(std::move(change));
}

void WeaponDocument::Abandon(Step& step) {
    for (auto change = step.rbegin(); change != step.rend(); ++change)
        Revert(*change);
    step.clear();
}

void WeaponDocument::Commit(Step step) {
    if (step.empty())
        return;
    const bool wasModified = Modified();
    // The steps taken back cannot be redone after a new one; a saved state
    // among them cannot be reached any more.
    if (cleanStep_ && *cleanStep_ > step_)
        cleanStep_.reset();
    steps_.resize(step_);
    steps_.push_back(std::move(step));
    ++step_;
    AnnounceLines(steps_.back(), false);
    if (Modified() != wasModified)
        Announce(DocumentChange{DocumentChange::Kind::Modified, {}});
}

// Edits --------------------------------------------------------------------------------

int WeaponDocument::LineOfEdit(const RecordEdit& edit, int index) const {
    if (index >= 0 && index < weaponLines_.Count() &&
        TokenView(weaponLines_[index], Identifier) == edit.identifier)
        return index;
    return FindFirst(edit.identifier);
}

std::optional<std::string> WeaponDocument::PutRecord(const RecordEdit& edit, int shown) {
    // Only the first line of the identifier is the one the window shows; any
    // other line with the same identifier keeps its own values.
    const int index = LineOfEdit(edit, shown);
    if (index < 0)
        return std::nullopt;
    std::string rebuilt = RebuildRecord(weaponLines_[index], edit);
    if (rebuilt != weaponLines_[index]) {
        Step step;
        Replace(step, index, std::move(rebuilt));
        Commit(std::move(step));
    }
    return weaponLines_[index];
}

bool WeaponDocument::DiffersFromRecord(const RecordEdit& edit, int shown) const {
    const int index = LineOfEdit(edit, shown);
    return index >= 0 && RebuildRecord(weaponLines_[index], edit) != weaponLines_[index];
}

std::string WeaponDocument::StoredIdentifier(std::string_view typed) {
    return UpperCaseIdentifier(typed);
}

EditOutcome WeaponDocument::CheckNewIdentifier(std::string_view identifier,
                                               std::string_view exception) const {
    if (!IsValidIdentifier(identifier))
        return EditOutcome::InvalidIdentifier;
    if (IdentifierInUse(identifier, exception))
        return EditOutcome::IdentifierInUse;
    return EditOutcome::Changed;
}

EditOutcome WeaponDocument::Rename(Step& step, std::string_view oldIdentifier,
                                   std::string_view typed) {
    const std::string identifier = StoredIdentifier(typed);
    if (const EditOutcome checked = CheckNewIdentifier(identifier, oldIdentifier);
        checked != EditOutcome::Changed)
        return checked;
    if (identifier == oldIdentifier)
        return FindFirst(oldIdentifier) < 0 ? EditOutcome::NoSuchWeapon : EditOutcome::Unchanged;
    const std::size_t before = step.size();
    for (int index = 0; index < weaponLines_.Count(); ++index) {
        if (TokenView(weaponLines_[index], Identifier) == oldIdentifier)
            Replace(step, index, SetToken(weaponLines_[index], Identifier, identifier));
    }
    return step.size() > before ? EditOutcome::Changed : EditOutcome::NoSuchWeapon;
}

EditOutcome WeaponDocument::Assign(Step& step, const FieldAssignment& assignment) {
    if (assignment.index < 0 || assignment.index >= weaponLines_.Count())
        return EditOutcome::NoSuchWeapon;
    const std::string& line = weaponLines_[assignment.index];
    if (assignment.field == Identifier) {
        const auto* typed = std::get_if<std::string>(&assignment.value);
        if (!typed)
            return EditOutcome::InvalidIdentifier;
        return Rename(step, std::string(TokenView(line, Identifier)), *typed);
    }
    std::string edited = WithField(line, assignment.field, assignment.value);
    if (edited == line)
        return EditOutcome::Unchanged;
    Replace(step, assignment.index, std::move(edited));
    return EditOutcome::Changed;
}

EditOutcome WeaponDocument::SetField(int index, Field field, const FieldValue& value) {
    const FieldAssignment assignment{index, field, value};
    return SetFields(std::span(&assignment, 1));
}

EditOutcome WeaponDocument::SetField(std::string_view identifier, Field field,
                                     const FieldValue& value) {
    return SetField(FindFirst(identifier), field, value);
}

EditOutcome WeaponDocument::SetFields(std::span<const FieldAssignment> assignments,
                                      std::size_t* refusedAt) {
    Step step;
    for (std::size_t at = 0; at < assignments.size(); ++at) {
        const EditOutcome outcome = Assign(step, assignments[at]);
        if (outcome == EditOutcome::Changed || outcome == EditOutcome::Unchanged)
            continue;
        Abandon(step);
        if (refusedAt)
            *refusedAt = at;
        return outcome;
    }
    const bool changed = !step.empty();
    Commit(std::move(step));
    return changed ? EditOutcome::Changed : EditOutcome::Unchanged;
}

EditOutcome WeaponDocument::AddWeapon(std::string_view typed) {
    const std::string identifier = StoredIdentifier(typed);
    if (const EditOutcome checked = CheckNewIdentifier(identifier, {});
        checked != EditOutcome::Changed)
        return checked;
    Step step;
    Insert(step, weaponLines_.Count(), NewRecordLine(identifier));
    Commit(std::move(step));
    return EditOutcome::Changed;
}

EditOutcome WeaponDocument::DuplicateWeapon(std::string_view identifier, std::string_view typed) {
    const int index = FindFirst(identifier);
    if (index < 0)
        return EditOutcome::NoSuchWeapon;
    const std::string copied = StoredIdentifier(typed);
    if (const EditOutcome checked = CheckNewIdentifier(copied, {}); checked != EditOutcome::Changed)
        return checked;
    Step step;
    // Right under its source, where the user looks for it.
    Insert(step, index + 1, SetToken(weaponLines_[index], Identifier, copied));
    Commit(std::move(step));
    return EditOutcome::Changed;
}

EditOutcome WeaponDocument::RenameWeapon(std::string_view oldIdentifier, std::string_view typed) {
    Step step;
    const EditOutcome outcome = Rename(step, oldIdentifier, typed);
    Commit(std::move(step));
    return outcome;
}

bool WeaponDocument::DeleteWeapon(std::string_view identifier) {
    const int index = FindFirst(identifier);
    if (index < 0)
        return false;
    Step step;
    Remove(step, index);
    Commit(std::move(step));
    return true;
}

// History ----------------------------------------------------------------------------

std::optional<int> WeaponDocument::Undo() {
    if (!CanUndo())
        return std::nullopt;
    const bool wasModified = Modified();
    const Step& step = steps_[--step_];
    for (auto change = step.rbegin(); change != step.rend(); ++change)
        Revert(*change);
    AnnounceLines(step, true);
    if (Modified() != wasModified)
        Announce(DocumentChange{DocumentChange::Kind::Modified, {}});
    // The line of the step's first change, unless taking it back removed it.
    const StoredChange& first = step.front();
    if (first.kind == LineChange::Kind::Inserted)
        return std::nullopt;
    return first.index;
}

std::optional<int> WeaponDocument::Redo() {
    if (!CanRedo())
        return std::nullopt;
    const bool wasModified = Modified();
    const Step& step = steps_[step_++];
    for (const StoredChange& change : step)
        Apply(change);
    AnnounceLines(step, false);
    if (Modified() != wasModified)
        Announce(DocumentChange{DocumentChange::Kind::Modified, {}});
    // The line of the step's last change, unless making it removed it.
    const StoredChange& last = step.back();
    if (last.kind == LineChange::Kind::Removed)
        return std::nullopt;
    return last.index;
}

std::size_t WeaponDocument::HistoryBytes() const {
    std::size_t bytes = steps_.capacity() * sizeof(Step);
    for (const Step& step : steps_) {
        bytes += step.capacity() * sizeof(StoredChange);
        for (const StoredChange& change : step)
            bytes += LineCapacityBytes(change.before) + LineCapacityBytes(change.after);
    }
    return bytes;
}

// Writing --------------------------------------------------------------------------------

bool WeaponDocument::DoSave(const std::string& path) {
    if (WriteBack)
        WriteBack();
    // The header and the terminator go into the written text only; the line
    // list keeps its records whether the write succeeds or fails.
    std::string reason;
    try {
        const std::string text = WrittenFileText(weaponLines_, CurrentHeaderDate());
        const FileVersion written = WriteWholeFileMakingWritable(path, text);
        const bool ownFile = RememberIfCurrentFile(path, written, text);
        if (ownFile || currentFileName_.empty())
            SetCleanStep(step_);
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

bool WeaponDocument::RememberIfCurrentFile(const std::string& path, const FileVersion& written,
                                           std::string_view text) {
    if (currentFileName_.empty())
        return false;
    const std::optional<FileVersion> current = VersionOf(currentFileName_);
    const bool sameFile =
        path == currentFileName_ ||
        (current && current->device == written.device && current->inode == written.inode);
    if (sameFile)
        onDisk_ = DiskCopy{currentFileName_, written, HashOf(text)};
    return sameFile;
}

std::string WriteFailureMessage(const std::string& path, const std::string& reason) {
    std::string message =
        "Unable to save to '" + path + "'\n\nThis file may be in use or write protected.";
    if (!reason.empty())
        message += "\n" + reason;
    return message;
}

} // namespace weapondata
