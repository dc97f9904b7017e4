/*
 * Keeps the lines of one weapon file in memory and, beside each line, the number it had in the
 * loaded file (0 once a line is made or changed here); every change goes through undoable steps.
 * An edit builds a Step of StoredChange entries, each applied to the lines as it is added. Commit
 * then takes the step back, tells listeners about it while the old lines are in place, makes it
 * again, appends it to the history and tells them it is done. Undo and Redo move step_ through
 * steps_ with the same before-and-after announcements, and cleanStep_ marks the history position
 * that matches the saved file. Loading and saving record a hash of the bytes on disk, so a later
 * outside change can be told apart from a mere touch.
 */
#include "weapondocument.h"

#include "fileerrors.h"
#include "headerdate.h"
#include "identifierindex.h"
#include "identifierrule.h"
#include "textrecords.h"
#include "tokenizer.h"
#include "weaponfile.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <xxhash.h>

namespace weapondata {

namespace {

// A fast 64-bit hash: the whole file is hashed at every load and save.
std::uint64_t HashOf(std::string_view bytes) {
    return XXH3_64bits(bytes.data(), bytes.size());
}

// An estimate of the heap bytes a line's text holds: its capacity plus one for the terminator, or
// 0 when the capacity is no larger than an empty string's.
std::size_t LineCapacityBytes(const std::string& line) {
    // Short lines live inside the string object itself.
    return line.capacity() > std::string().capacity() ? line.capacity() + 1 : 0;
}

} // namespace

// loadedLines_ runs parallel to the lines and starts at all 0: these lines come from no loaded
// file.
WeaponDocument::WeaponDocument(LineList records)
    : open_(true)
    , weaponLines_(std::move(records))
    , loadedLines_(static_cast<std::size_t>(weaponLines_.Count()), 0) {
    // Only record lines are normalised; any other line is kept byte for byte.
    for (std::string& line : weaponLines_.AsVector()) {
        if (IsRecordLine(line))
            Normalize(line);
    }
}

int WeaponDocument::LoadedLine(int index) const {
    // An out-of-range index reads as 0, the same as a line that was not loaded.
    if (index < 0 || static_cast<std::size_t>(index) >= loadedLines_.size())
        return 0;
    return loadedLines_[static_cast<std::size_t>(index)];
}

// Listeners ------------------------------------------------------------------

int WeaponDocument::AddListener(DocumentListener listener) {
    return listeners_.Add(std::move(listener));
}

void WeaponDocument::RemoveListener(int id) {
    listeners_.Remove(id);
}

void WeaponDocument::Announce(const DocumentChange& change) {
    listeners_.Tell(change);
}

void WeaponDocument::AnnounceLines(std::span<const LineChange> changes, DocumentChange::Kind kind) {
    Announce(DocumentChange{kind, changes});
}

void WeaponDocument::SetCleanStep(std::optional<std::size_t> step) {
    // Listeners hear of Modified only when the modified state actually flips, not on every change
    // of cleanStep_.
    const bool wasModified = Modified();
    cleanStep_ = step;
    if (Modified() != wasModified)
        Announce(DocumentChange{DocumentChange::Kind::Modified, {}});
}

// Loading ----------------------------------------------------------------------

void WeaponDocument::Reset(LineList lines, std::vector<int> loadedLines, std::string fileName,
                           bool open) {
    // The modified and file-name states are captured before anything changes, so the announcements
    // after the reset can compare against them.
    const bool wasModified = Modified();
    const bool otherName = fileName != currentFileName_;
    // AboutToReset goes out while the old lines are still in place; Reset follows once the lines,
    // numbers, name and emptied history are all set.
    Announce(DocumentChange{DocumentChange::Kind::AboutToReset, {}});
    open_ = open;
    weaponLines_ = std::move(lines);
    loadedLines_ = std::move(loadedLines);
    currentFileName_ = std::move(fileName);
    // The history is dropped, so no undo reaches back across a load, New, Close or OpenUnsaved;
    // step_ and cleanStep_ both start again at 0.
    steps_.clear();
    step_ = 0;
    cleanStep_ = 0;
    Announce(DocumentChange{DocumentChange::Kind::Reset, {}});
    if (otherName)
        Announce(DocumentChange{DocumentChange::Kind::FileName, {}});
    // Modified is announced only when the document was modified before the reset.
    if (wasModified)
        Announce(DocumentChange{DocumentChange::Kind::Modified, {}});
}

LoadOutcome WeaponDocument::Load(const std::string& path, std::string* invalidText) {
    // No state changes on Missing or Invalid; only Loaded replaces the document.
    if (!FileExists(path))
        return LoadOutcome::Missing;
    FileVersion version;
    std::string text = ReadWholeFile(path, &version);
    // The one load rule, which the checker and the tools read files by too.
    const std::optional<std::vector<NumberedRecord>> records = LoadableNumberedRecords(text);
    if (!records) {
        // The raw text goes to the caller only when it asked for it; the open document stays as it
        // was.
        if (invalidText)
            *invalidText = std::move(text);
        return LoadOutcome::Invalid;
    }
    LineList lines;
    std::vector<int> numbers;
    lines.AsVector().reserve(records->size());
    numbers.reserve(records->size());
    for (const NumberedRecord& record : *records) {
        lines.AsVector().emplace_back(record.line);
        // Each loaded line is normalised, and its number in the file is kept beside it for
        // LoadedLine.
        Normalize(lines.AsVector().back());
        numbers.push_back(record.number);
    }
    // The hash is of the raw bytes read, before normalising, because ChangedOnDisk compares it
    // with a fresh hash of the file as it stands.
    onDisk_ = DiskCopy{path, version, HashOf(text)};
    Reset(std::move(lines), std::move(numbers), path, true);
    return LoadOutcome::Loaded;
}

void WeaponDocument::New() {
    // New and Close differ only in the open flag: both leave an empty, unnamed document with no
    // history.
    Reset(LineList(), {}, std::string(), true);
}

void WeaponDocument::Close() {
    Reset(LineList(), {}, std::string(), false);
}

void WeaponDocument::OpenUnsaved(const std::string& path, const FileVersion& version,
                                 std::string_view text, LineList records) {
    // None of these lines has a number in a loaded file.
    std::vector<int> numbers(records.AsVector().size(), 0);
    onDisk_ = DiskCopy{path, version, HashOf(text)};
    Reset(std::move(records), std::move(numbers), path, true);
    // cleanStep_ is cleared after the reset, so no position in the history matches the file on
    // disk until a save sets one.
    SetCleanStep(std::nullopt);
}

std::vector<std::string> WeaponDocument::ListIdentifiers() const {
    std::vector<std::string> identifiers;
    identifiers.reserve(weaponLines_.AsVector().size());
    for (const std::string& line : weaponLines_) {
        // Only record lines contribute, so the list can be shorter than the document.
        if (IsRecordLine(line))
            identifiers.push_back(GetToken(line, Identifier));
    }
    return identifiers;
}

// Weapons ------------------------------------------------------------------------

int WeaponDocument::FindFirst(std::string_view identifier) const {
    // A linear scan over every line: the first match wins, and -1 means none.
    for (int index = 0; index < weaponLines_.Count(); ++index) {
        if (TokenView(weaponLines_[index], Identifier) == identifier)
            return index;
    }
    return -1;
}

bool WeaponDocument::IdentifierInUse(std::string_view identifier, int exception) const {
    // A fresh index of every other line's identifier is built on each call; an exception of -1
    // excludes no line.
    IdentifierIndex others;
    others.Reserve(weaponLines_.AsVector().size());
    for (int index = 0; index < weaponLines_.Count(); ++index) {
        if (index != exception)
            others.Add(TokenView(weaponLines_[index], Identifier), index);
    }
    return others.Find(identifier).has_value();
}

// Steps ----------------------------------------------------------------------------

void WeaponDocument::Apply(StoredChange& change) {
    // Apply and Revert are exact inverses on both the lines and loadedLines_, and each leaves in
    // change.other the text the other one needs.
    auto& lines = weaponLines_.AsVector();
    const auto at = static_cast<std::size_t>(change.index);
    switch (change.kind) {
    case LineChange::Kind::Replaced:
        // After the swap, other holds the text the line had, ready for Revert; the changed line no
        // longer matches a loaded line, so its number becomes 0.
        std::swap(lines[at], change.other);
        loadedLines_[at] = 0;
        break;
    case LineChange::Kind::Inserted:
        // The inserted text moves into the list and other is emptied, so the step holds no copy
        // while the line is in the document.
        lines.insert(lines.begin() + change.index, std::move(change.other));
        change.other = std::string();
        loadedLines_.insert(loadedLines_.begin() + change.index, 0);
        break;
    case LineChange::Kind::Removed:
        // Removal keeps the text in other, so Revert can put it back with its old number from
        // loadedBefore.
        change.other = std::move(lines[at]);
        lines.erase(lines.begin() + change.index);
        loadedLines_.erase(loadedLines_.begin() + change.index);
        break;
    }
}

void WeaponDocument::Revert(StoredChange& change) {
    auto& lines = weaponLines_.AsVector();
    const auto at = static_cast<std::size_t>(change.index);
    switch (change.kind) {
    case LineChange::Kind::Replaced:
        std::swap(lines[at], change.other);
        // Taking back a replacement also restores the line's number from before the step.
        loadedLines_[at] = change.loadedBefore;
        break;
    case LineChange::Kind::Inserted:
        change.other = std::move(lines[at]);
        lines.erase(lines.begin() + change.index);
        loadedLines_.erase(loadedLines_.begin() + change.index);
        break;
    case LineChange::Kind::Removed:
        lines.insert(lines.begin() + change.index, std::move(change.other));
        change.other = std::string();
        loadedLines_.insert(loadedLines_.begin() + change.index, change.loadedBefore);
        break;
    }
}

// A line's text moves between the document and the step with its buffer
// (every record line is longer than a string holds in place), so the views
// taken here stay on their texts while the step is made and taken back.
std::vector<LineChange> WeaponDocument::ApplyTelling(Step& step) {
    std::vector<LineChange> told;
    told.reserve(step.size());
    for (StoredChange& change : step) {
        Apply(change);
        // A removal leaves no line at the index, so its after view is empty; an insertion had none
        // before, so its before view is empty.
        const std::string_view now = change.kind == LineChange::Kind::Removed
                                         ? std::string_view()
                                         : std::string_view(weaponLines_[change.index]);
        const std::string_view before =
            change.kind == LineChange::Kind::Inserted ? std::string_view() : change.other;
        told.push_back({change.kind, change.index, before, now});
    }
    return told;
}

std::vector<LineChange> WeaponDocument::RevertTelling(Step& step) {
    std::vector<LineChange> told(step.size());
    // Changes are taken back last first, because each one's index refers to the lines as the
    // earlier changes left them.
    for (std::size_t at = step.size(); at-- > 0;) {
        StoredChange& change = step[at];
        Revert(change);
        const std::string_view now = change.kind == LineChange::Kind::Inserted
                                         ? std::string_view()
                                         : std::string_view(weaponLines_[change.index]);
        const std::string_view after =
            change.kind == LineChange::Kind::Removed ? std::string_view() : change.other;
        // Each entry stays at its own position and describes its change as made: before is the
        // text now in the document, after is the text the step holds. When the loop ends, the
        // document is back in its state before the step.
        told[at] = {change.kind, change.index, now, after};
    }
    return told;
}

void WeaponDocument::Replace(Step& step, int index, std::string line) {
    const auto at = static_cast<std::size_t>(index);
    if (replacedInStep_.contains(index)) {
        // The line changed before in this step: its change keeps the text
        // from before the step and ends with the new one.
        weaponLines_.AsVector()[at] = std::move(line);
        return;
    }
    // A first replacement of this line in the step. For example, Replace at 3 with "a" and then
    // with "b" gives one stored change holding the original text, with "b" in the document.
    replacedInStep_.insert(index);
    StoredChange change{LineChange::Kind::Replaced, index, std::move(line), loadedLines_[at]};
    Apply(change);
    step.push_back(std::move(change));
}

void WeaponDocument::Insert(Step& step, int index, std::string line) {
    // An insertion or removal shifts the indexes after it, so earlier replacements no longer name
    // the same lines; the next Replace at any index makes its own change.
    replacedInStep_.clear();
    StoredChange change{LineChange::Kind::Inserted, index, std::move(line), 0};
    Apply(change);
    step.push_back(std::move(change));
}

void WeaponDocument::Remove(Step& step, int index) {
    replacedInStep_.clear();
    const auto at = static_cast<std::size_t>(index);
    StoredChange change{LineChange::Kind::Removed, index, std::string(), loadedLines_[at]};
    Apply(change);
    step.push_back(std::move(change));
}

void WeaponDocument::Abandon(Step& step) {
    replacedInStep_.clear();
    // Taken back in reverse, so each change's index refers to the lines it was made on.
    for (auto change = step.rbegin(); change != step.rend(); ++change)
        Revert(*change);
    step.clear();
}

void WeaponDocument::Commit(Step step) {
    replacedInStep_.clear();
    // An empty step enters no history and is announced to no one; RenameWeapon, SetFields and
    // PutDecidedLine commit unconditionally and rely on this when nothing changed.
    if (step.empty())
        return;
    const bool wasModified = Modified();
    // The step was made while it was built; the listeners are told of it
    // before it is made, with the document as it was, and after.
    const std::vector<LineChange> told = RevertTelling(step);
    AnnounceLines(told, DocumentChange::Kind::LinesAboutToChange);
    // Made again, so the document is in its new state for the Lines announcement.
    for (StoredChange& change : step)
        Apply(change);
    // The steps taken back cannot be redone after a new one; a saved state
    // among them cannot be reached any more.
    if (cleanStep_ && *cleanStep_ > step_)
        cleanStep_.reset();
    // Steps beyond step_ are dropped before the new one is appended.
    steps_.resize(step_);
    steps_.push_back(std::move(step));
    ++step_;
    AnnounceLines(told, DocumentChange::Kind::Lines);
    if (Modified() != wasModified)
        Announce(DocumentChange{DocumentChange::Kind::Modified, {}});
}

// Edits --------------------------------------------------------------------------------

int WeaponDocument::LineOfEdit(const RecordEdit& edit, int index) const {
    // A negative index asks for the first line with the edit's identifier.
    if (index < 0)
        return FindFirst(edit.identifier);
    // A given index counts only while that line still carries the edit's identifier; otherwise the
    // edit finds no line.
    if (index < weaponLines_.Count() &&
        TokenView(weaponLines_[index], Identifier) == edit.identifier)
        return index;
    return -1;
}

std::optional<std::string> WeaponDocument::PutRecord(const RecordEdit& edit, int shown) {
    const int index = LineOfEdit(edit, shown);
    if (index < 0)
        return std::nullopt;
    std::string rebuilt = RebuildRecord(weaponLines_[index], edit);
    // A record that rebuilds to its present text makes no step, so the history and the modified
    // state stay as they were.
    if (rebuilt != weaponLines_[index]) {
        Step step;
        Replace(step, index, std::move(rebuilt));
        Commit(std::move(step));
    }
    // The line as it now stands, edited or not; nullopt only when no line matched.
    return weaponLines_[index];
}

bool WeaponDocument::DiffersFromRecord(const RecordEdit& edit, int shown) const {
    const int index = LineOfEdit(edit, shown);
    return index >= 0 && RebuildRecord(weaponLines_[index], edit) != weaponLines_[index];
}

std::string WeaponDocument::StoredIdentifier(std::string_view typed) {
    return UpperCaseIdentifier(typed);
}

EditOutcome WeaponDocument::CheckNewIdentifier(std::string_view identifier, int exception) const {
    // Syntax is checked before uniqueness, so a malformed identifier is reported as invalid even
    // when it is also taken; Changed here only means acceptable.
    if (!IsValidIdentifier(identifier))
        return EditOutcome::InvalidIdentifier;
    if (IdentifierInUse(identifier, exception))
        return EditOutcome::IdentifierInUse;
    return EditOutcome::Changed;
}

EditOutcome WeaponDocument::Rename(Step& step, int index, std::string_view typed) {
    if (index < 0 || index >= weaponLines_.Count())
        return EditOutcome::NoSuchWeapon;
    const std::string identifier = StoredIdentifier(typed);
    // The weapon's own line is left out of the in-use check, so its present identifier passes here
    // and ends as Unchanged below.
    if (const EditOutcome checked = CheckNewIdentifier(identifier, index);
        checked != EditOutcome::Changed)
        return checked;
    if (identifier == TokenView(weaponLines_[index], Identifier))
        return EditOutcome::Unchanged;
    Replace(step, index, SetToken(weaponLines_[index], Identifier, identifier));
    return EditOutcome::Changed;
}

EditOutcome WeaponDocument::Assign(Step& step, const FieldAssignment& assignment) {
    if (assignment.index < 0 || assignment.index >= weaponLines_.Count())
        return EditOutcome::NoSuchWeapon;
    const std::string& line = weaponLines_[assignment.index];
    if (assignment.field == Identifier) {
        // The identifier field takes only a string value; any other value is refused as an invalid
        // identifier.
        const auto* typed = std::get_if<std::string>(&assignment.value);
        if (!typed)
            return EditOutcome::InvalidIdentifier;
        return Rename(step, assignment.index, *typed);
    }
    // Every other field goes through WithField, and an identical result adds nothing to the step.
    std::string edited = WithField(line, assignment.field, assignment.value);
    if (edited == line)
        return EditOutcome::Unchanged;
    Replace(step, assignment.index, std::move(edited));
    return EditOutcome::Changed;
}

EditOutcome WeaponDocument::SetField(int index, Field field, const FieldValue& value) {
    const FieldAssignment assignment{index, field, value};
    // A one-element span over the local assignment, which lives for the whole call.
    return SetFields(std::span(&assignment, 1));
}

EditOutcome WeaponDocument::SetFields(std::span<const FieldAssignment> assignments,
                                      std::size_t* refusedAt) {
    Step step;
    // All or nothing: at the first refusal, the changes already made in this step are taken back,
    // refusedAt gets that assignment's position, and the refusal is returned. With three
    // assignments where the second is refused, the first is undone and refusedAt is 1.
    for (std::size_t at = 0; at < assignments.size(); ++at) {
        const EditOutcome outcome = Assign(step, assignments[at]);
        if (outcome == EditOutcome::Changed || outcome == EditOutcome::Unchanged)
            continue;
        Abandon(step);
        if (refusedAt)
            *refusedAt = at;
        return outcome;
    }
    // Unchanged outcomes add nothing to the step, so a list that changes nothing commits an empty
    // step, which Commit ignores.
    const bool changed = !step.empty();
    Commit(std::move(step));
    return changed ? EditOutcome::Changed : EditOutcome::Unchanged;
}

EditOutcome WeaponDocument::AddWeapon(std::string_view typed) {
    const std::string identifier = StoredIdentifier(typed);
    // An exception of -1 checks the identifier against every line.
    if (const EditOutcome checked = CheckNewIdentifier(identifier, -1);
        checked != EditOutcome::Changed)
        return checked;
    Step step;
    // New weapons go at the end of the list.
    Insert(step, weaponLines_.Count(), NewRecordLine(identifier));
    Commit(std::move(step));
    return EditOutcome::Changed;
}

EditOutcome WeaponDocument::DuplicateWeapon(int index, std::string_view typed) {
    if (index < 0 || index >= weaponLines_.Count())
        return EditOutcome::NoSuchWeapon;
    const std::string copied = StoredIdentifier(typed);
    // The copy's identifier must be new against every line, the source's line included.
    if (const EditOutcome checked = CheckNewIdentifier(copied, -1); checked != EditOutcome::Changed)
        return checked;
    Step step;
    // Under its source, where the user looks for it.
    Insert(step, index + 1, SetToken(weaponLines_[index], Identifier, copied));
    Commit(std::move(step));
    return EditOutcome::Changed;
}

EditOutcome WeaponDocument::RenameWeapon(int index, std::string_view typed) {
    Step step;
    // A refused rename leaves the step empty, which Commit ignores, and its outcome is passed on.
    const EditOutcome outcome = Rename(step, index, typed);
    Commit(std::move(step));
    return outcome;
}

bool WeaponDocument::DeleteWeapon(int index) {
    if (index < 0 || index >= weaponLines_.Count())
        return false;
    Step step;
    Remove(step, index);
    Commit(std::move(step));
    return true;
}

bool WeaponDocument::PutDecidedLine(int index, std::optional<std::string> line, bool inserting) {
    // The index may equal the count only for an insertion, which then appends; an insertion needs
    // a line, while nullopt without inserting means remove.
    if (index < 0 || index > weaponLines_.Count() ||
        (!inserting && index == weaponLines_.Count()) || (inserting && !line))
        return false;
    Step step;
    if (inserting)
        Insert(step, index, std::move(*line));
    else if (!line)
        Remove(step, index);
    else if (*line != weaponLines_[index])
        Replace(step, index, std::move(*line));
    Commit(std::move(step));
    return true;
}

// History ----------------------------------------------------------------------------

std::optional<int> WeaponDocument::Undo() {
    if (!CanUndo())
        return std::nullopt;
    const bool wasModified = Modified();
    // step_ is lowered first, so it names the step being undone.
    Step& step = steps_[--step_];
    // Told as the changes that take the step back, last first.
    std::vector<LineChange> told = RevertTelling(step);
    // RevertTelling left the document as it was before the step; making the step again restores
    // it, so listeners are told before anything changes.
    for (StoredChange& change : step)
        Apply(change);
    // Reversed, with insertion and removal swapped and before and after exchanged, each entry now
    // describes the change that takes back its part of the step, in the order those changes
    // happen.
    std::reverse(told.begin(), told.end());
    for (LineChange& change : told) {
        if (change.kind == LineChange::Kind::Inserted)
            change.kind = LineChange::Kind::Removed;
        else if (change.kind == LineChange::Kind::Removed)
            change.kind = LineChange::Kind::Inserted;
        std::swap(change.before, change.after);
    }
    AnnounceLines(told, DocumentChange::Kind::LinesAboutToChange);
    // Taken back last first, matching the order of told.
    for (auto change = step.rbegin(); change != step.rend(); ++change)
        Revert(*change);
    AnnounceLines(told, DocumentChange::Kind::Lines);
    if (Modified() != wasModified)
        Announce(DocumentChange{DocumentChange::Kind::Modified, {}});
    // The line of the step's first change, unless taking it back removed it.
    const StoredChange& first = step.front();
    // Undoing an insertion removes its line, so no line is returned for it.
    if (first.kind == LineChange::Kind::Inserted)
        return std::nullopt;
    return first.index;
}

std::optional<int> WeaponDocument::Redo() {
    if (!CanRedo())
        return std::nullopt;
    const bool wasModified = Modified();
    // step_ is raised after indexing, so it then counts the step just redone.
    Step& step = steps_[step_++];
    // ApplyTelling makes the step to learn its changes; it is then taken back, so the
    // about-to-change announcement sees the old lines.
    const std::vector<LineChange> told = ApplyTelling(step);
    for (auto change = step.rbegin(); change != step.rend(); ++change)
        Revert(*change);
    AnnounceLines(told, DocumentChange::Kind::LinesAboutToChange);
    for (StoredChange& change : step)
        Apply(change);
    AnnounceLines(told, DocumentChange::Kind::Lines);
    if (Modified() != wasModified)
        Announce(DocumentChange{DocumentChange::Kind::Modified, {}});
    // The line of the step's last change, unless making it removed it.
    const StoredChange& last = step.back();
    if (last.kind == LineChange::Kind::Removed)
        return std::nullopt;
    return last.index;
}

std::size_t WeaponDocument::HistoryBytes() const {
    // An estimate from capacities: the step list, each step's change list, and the heap buffers of
    // the texts the steps hold; lines in the document are not counted.
    std::size_t bytes = steps_.capacity() * sizeof(Step);
    for (const Step& step : steps_) {
        bytes += step.capacity() * sizeof(StoredChange);
        for (const StoredChange& change : step)
            bytes += LineCapacityBytes(change.other);
    }
    return bytes;
}

// Writing --------------------------------------------------------------------------------

bool WeaponDocument::DoSave(const std::string& path) {
    // WriteBack, when set, runs before the text is built, so whatever it puts into the document is
    // written too.
    if (WriteBack)
        WriteBack();
    // The header and the terminator go into the written text only; the line
    // list keeps its records whether the write succeeds or fails.
    std::string reason;
    try {
        const std::string text = WrittenFileText(weaponLines_, CurrentHeaderDate());
        const FileVersion written = WriteWholeFileMakingWritable(path, text);
        const bool ownFile = RememberIfCurrentFile(path, written, text);
        // Only a write to the document's own file, or a save of an unnamed document, marks the
        // present step as saved; writing a copy elsewhere leaves the modified state alone.
        if (ownFile || currentFileName_.empty())
            SetCleanStep(step_);
        return true;
    } catch (const FileWriteError& error) {
        reason = error.Reason();
    } catch (const std::exception&) {
    }
    // Any other exception leaves the reason empty; the failure is still reported when
    // FailureReport is set, and false is returned.
    if (FailureReport)
        FailureReport(WriteFailureMessage(path, reason));
    return false;
}

bool WeaponDocument::ChangedOnDisk() const {
    // Without a recorded copy of this same file there is nothing to compare.
    if (!onDisk_ || currentFileName_.empty() || onDisk_->path != currentFileName_)
        return false;
    // Gone, or no file any more: writing it loses nothing, or fails.
    const std::optional<FileVersion> now = VersionOf(currentFileName_);
    if (!now || !FileExists(currentFileName_))
        return false;
    // A version equal to the recorded one counts as unchanged without reading the file.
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
    // An unnamed document has no file of its own, so no write is remembered.
    if (currentFileName_.empty())
        return false;
    const std::optional<FileVersion> current = VersionOf(currentFileName_);
    // The same file by path, or by the device and inode of the current file, as when it is saved
    // under another path that leads to it; the record is then kept under the current name with the
    // written version and hash.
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
    // The reason gets a line of its own only when there is one.
    if (!reason.empty())
        message += "\n" + reason;
    return message;
}

} // namespace weapondata
