#pragma once

// The open weapon table: its lines, the file it came from and whether it has
// unsaved changes, with every edit the editor makes to them and the history
// of those edits. The document knows no window: it announces each change to
// its listeners, which follow it, and it owns every rule of an edit. Views
// read its state but change it only through the operations below.

#include "documentchange.h"
#include "fileservices.h"
#include "linelist.h"
#include "listeners.h"
#include "recordedit.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace weapondata {

enum class LoadOutcome { Missing, Invalid, Loaded };

// How an edit ended. The refusals leave the document as it was.
enum class EditOutcome {
    Changed,
    Unchanged,         // the values were already there: no edit, no step
    NoSuchWeapon,      // no line has the identifier, or the index is outside
    InvalidIdentifier, // the identifier rule refuses the new identifier
    IdentifierInUse,   // another weapon has it, also in another case
};

// One field of one line and its new value, for an edit of many fields.
struct FieldAssignment {
    int index;
    Field field;
    FieldValue value;
};

class WeaponDocument {
public:
    WeaponDocument() = default;
    // An untitled, unmodified document of these record lines, each in normal
    // form.
    explicit WeaponDocument(LineList records);

    WeaponDocument(const WeaponDocument&) = delete;
    WeaponDocument& operator=(const WeaponDocument&) = delete;

    // Outside a write only record lines, in file order, new weapons at the
    // end and copies under their sources, each in normal form (fields joined by single blanks).
    const LineList& WeaponLines() const { return weaponLines_; }
    // A table is open: loaded, or new and untitled; not before the first
    // load or New, nor after Close.
    bool IsOpen() const { return open_; }
    // Path of the file the document was loaded from; empty when untitled.
    const std::string& CurrentFileName() const { return currentFileName_; }
    // Unsaved changes: the lines differ, by the history, from the last load
    // or the last write of the document's own file. Taking every edit back
    // to that state clears it again.
    bool Modified() const { return !cleanStep_ || *cleanStep_ != step_; }
    // The number of the line, counted from 1, that the line at index had in
    // the file as loaded; 0 when it was added or changed since, or when the
    // document is untitled.
    int LoadedLine(int index) const;

    // Listeners ------------------------------------------------------------

    // Every change of the lines, of the file name and of Modified is told to
    // every listener, once, in the order the listeners were added.
    int AddListener(DocumentListener listener);
    void RemoveListener(int id);

    // Brings values still held by the window into WeaponLines before a write.
    std::function<void()> WriteBack;
    // Shows a failure to the user.
    std::function<void(const std::string& message)> FailureReport;

    // Loading --------------------------------------------------------------

    // Reads the file into a new set of lines, rejects it when a line is not
    // acceptable or a NUL byte hides text, and strips everything but the
    // records, each in normal form. Only a load that ends in Loaded changes
    // the document, in one step: the lines, the file name, no unsaved changes
    // and an empty history. Missing and Invalid change nothing; for an
    // invalid file, invalidText receives its text, to tell why it failed.
    // Throws FileOpenError when the file exists but cannot be read, leaving
    // the document as it was. The loaded file's version is remembered for
    // ChangedOnDisk.
    LoadOutcome Load(const std::string& path, std::string* invalidText = nullptr);

    // No lines, no file, no unsaved changes, no history: a new table (New),
    // or none open (Close).
    void New();
    void Close();

    // Opens record lines made from the file at path, read as text in the
    // given version, as that file's table with unsaved changes and an empty
    // history: a table whose merge conflicts were resolved here, which the
    // file does not hold yet. No state of it is the saved one until it is
    // written; LoadedLine is 0 for every line.
    void OpenUnsaved(const std::string& path, const FileVersion& version, std::string_view text,
                     LineList records);

    // Field 1 of every record line, in line order.
    std::vector<std::string> ListIdentifiers() const;

    // Weapons -----------------------------------------------------------------

    // Index of the first line whose field 1 is the identifier, byte for byte;
    // -1 when there is none.
    int FindFirst(std::string_view identifier) const;

    // True when a line other than the one at exception has the identifier,
    // letters compared without regard to case.
    bool IdentifierInUse(std::string_view identifier, int exception = -1) const;

    // Edits. Each one that changes a line is one step of the history.

    // The write-back: rebuilds the line at index from the edit
    // (RebuildRecord). Returns the line as it now stands, or nothing without
    // such a line: an index whose line has another identifier than the edit
    // is not taken. Without an index, the first line of the edit's
    // identifier.
    std::optional<std::string> PutRecord(const RecordEdit& edit, int index = -1);

    // Whether PutRecord would change the line: a value held by the window
    // that the document does not have yet.
    bool DiffersFromRecord(const RecordEdit& edit, int index = -1) const;

    // Sets one field of a line, by the rule of the write-back (EditedField).
    // Field 1 renames the weapon as RenameWeapon does, with its refusals.
    EditOutcome SetField(int index, Field field, const FieldValue& value);

    // Several fields as one step: all of them, or none when one is refused.
    // refusedAt receives the index of the refused assignment.
    EditOutcome SetFields(std::span<const FieldAssignment> assignments,
                          std::size_t* refusedAt = nullptr);

    // The identifier the commands below store for a typed one: a to z as
    // capitals, every other byte as typed.
    static std::string StoredIdentifier(std::string_view typed);

    // Appends a weapon with default values under the typed identifier, once
    // the identifier rule and the in-use check take it.
    EditOutcome AddWeapon(std::string_view typed);

    // Puts a copy of the line at index right under it, with the typed
    // identifier, by the same rules as AddWeapon.
    EditOutcome DuplicateWeapon(int index, std::string_view typed);

    // Gives the line at index the typed identifier, by the rules of
    // AddWeapon; the line itself does not count as using it.
    EditOutcome RenameWeapon(int index, std::string_view typed);

    // Deletes the line at index; false when there is none.
    bool DeleteWeapon(int index);

    // A decision on a merge conflict as one step: the line at index becomes
    // line, or goes when there is none; with inserting, line is put in before
    // index. Lines are in normal form. False, and no step, for an index
    // outside the lines or an insertion without a line.
    bool PutDecidedLine(int index, std::optional<std::string> line, bool inserting);

    // History -----------------------------------------------------------------

    bool CanUndo() const { return step_ > 0; }
    bool CanRedo() const { return step_ < steps_.size(); }
    // Takes back the last edit, or makes the last one taken back again.
    // Returns the index of the line the step leaves changed, to be shown;
    // nothing when the step leaves none (an added weapon taken back, a
    // deletion made again) or there was nothing to do.
    std::optional<int> Undo();
    std::optional<int> Redo();
    // The bytes the history holds, for measuring it.
    std::size_t HistoryBytes() const;

    // Writing -----------------------------------------------------------------

    // Runs the write-back, then writes header, records, an empty line and the
    // terminator to path, first making the file writable (a failed write puts
    // its permission bits back). A successful write of the document's own
    // file, or of an untitled document, is its saved state: Modified is
    // cleared. A write to another file leaves Modified as it was. On failure
    // reports the write-failure message with the system's reason and returns
    // false.
    // WeaponLines and CurrentFileName are the same afterwards either way.
    bool DoSave(const std::string& path);

    // True when another program has changed the file CurrentFileName names
    // since it was loaded or last written from here: it has other bytes, or
    // cannot be read any more. A file that is gone has not changed.
    bool ChangedOnDisk() const;

private:
    // The file as it was last read or written here.
    struct DiskCopy {
        std::string path;
        FileVersion version;
        std::uint64_t hash;
    };

    // A line change as the history keeps it, with the loaded line number the
    // line had before it. A step keeps one change per line it replaces,
    // however many of its fields the step sets.
    // A change keeps the one text of its line that the document does not
    // hold: the text before it while it is made, the text after it while it
    // is taken back. Making and taking back swap the two, so that a step
    // holds one text per line, not two.
    struct StoredChange {
        LineChange::Kind kind;
        int index;
        std::string other;
        int loadedBefore;
    };
    using Step = std::vector<StoredChange>;

    // Edits build a step by making its changes at once; Commit makes it a
    // step of the history and tells the listeners, Abandon takes it back
    // without a word.
    void Replace(Step& step, int index, std::string line);
    void Insert(Step& step, int index, std::string line);
    void Remove(Step& step, int index);
    void Commit(Step step);
    void Abandon(Step& step);
    // Makes a change, or takes it back.
    void Apply(StoredChange& change);
    void Revert(StoredChange& change);
    // Make or take back every change of a step, telling each change with
    // views of its texts, which stay valid while the step is made and
    // taken back again.
    std::vector<LineChange> ApplyTelling(Step& step);
    std::vector<LineChange> RevertTelling(Step& step);
    EditOutcome CheckNewIdentifier(std::string_view identifier, int exception) const;
    EditOutcome Rename(Step& step, int index, std::string_view typed);
    EditOutcome Assign(Step& step, const FieldAssignment& assignment);
    int LineOfEdit(const RecordEdit& edit, int index) const;

    void Announce(const DocumentChange& change);
    void AnnounceLines(std::span<const LineChange> changes, DocumentChange::Kind kind);
    // Sets the saved state, telling the listeners when Modified changes.
    void SetCleanStep(std::optional<std::size_t> step);
    void Reset(LineList lines, std::vector<int> loadedLines, std::string fileName, bool open);
    // Whether the path is the document's own file; if so, its version now.
    bool RememberIfCurrentFile(const std::string& path, const FileVersion& written,
                               std::string_view text);

    bool open_ = false;
    LineList weaponLines_;
    // LoadedLine of each line.
    std::vector<int> loadedLines_;
    std::string currentFileName_;
    std::optional<DiskCopy> onDisk_;

    std::vector<Step> steps_;
    // While a step is built: the lines it replaced, whose changes take
    // further replacements. Only replacements keep the lines' indexes; the
    // first insertion or removal ends the merging.
    std::unordered_set<int> replacedInStep_;
    // The steps made; the ones after it are taken back and can be redone.
    std::size_t step_ = 0;
    // The step count of the saved state; nothing once it cannot be reached.
    std::optional<std::size_t> cleanStep_ = 0;

    Listeners<const DocumentChange&> listeners_;
};

// "Unable to save to '<path>'", an empty line, and the likely causes; then,
// when known, the system's reason on a line of its own.
std::string WriteFailureMessage(const std::string& path, const std::string& reason = {});

} // namespace weapondata
