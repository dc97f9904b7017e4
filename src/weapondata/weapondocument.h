#pragma once

// The open weapon table: its lines, the file it came from and whether it has
// unsaved changes, with every edit the editor makes to them. The document
// knows no window; the window hands it two hooks instead, and reads its state
// but changes it only through the operations below.

#include "fileservices.h"
#include "linelist.h"
#include "recordedit.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace weapondata {

enum class LoadOutcome { Missing, Invalid, Loaded };

class WeaponDocument {
public:
    WeaponDocument() = default;
    // An untitled, unmodified document of these record lines.
    explicit WeaponDocument(LineList records)
        : weaponLines_(std::move(records)) {}

    // Outside a write only record lines, in file order, new weapons at the end.
    const LineList& WeaponLines() const { return weaponLines_; }
    // Path of the file the document was loaded from; empty when untitled.
    const std::string& CurrentFileName() const { return currentFileName_; }
    // Unsaved changes.
    bool Modified() const { return modified_; }

    // Brings values still held by the window into WeaponLines before a write.
    std::function<void()> WriteBack;
    // Shows a failure to the user.
    std::function<void(const std::string& message)> FailureReport;

    // Loading --------------------------------------------------------------

    // Reads the file into WeaponLines, rejects it when a line is not
    // acceptable or a NUL byte hides text, and strips everything but the
    // records. Missing changes nothing; Invalid leaves WeaponLines empty.
    // Throws FileOpenError when the file exists but cannot be read, leaving
    // WeaponLines as it was. Neither CurrentFileName nor Modified is touched.
    // The loaded file's version is remembered for ChangedOnDisk. For an
    // invalid file, invalidText receives its text, to tell why it failed.
    LoadOutcome Load(const std::string& path, std::string* invalidText = nullptr);

    // Field 1 of every record line, in line order; each record line is
    // rewritten in normal form on the way.
    std::vector<std::string> ListIdentifiers();

    // The file the document belongs to; empty for none.
    void SetFileName(std::string path) { currentFileName_ = std::move(path); }

    // No lines and no unsaved changes: the start of a new or no document.
    void Clear();

    // The document is as its file: the last step of a load.
    void ClearModified() { modified_ = false; }

    // Weapons -----------------------------------------------------------------

    // Index of the first line whose field 1 is the identifier, byte for byte;
    // -1 when there is none.
    int FindFirst(std::string_view identifier) const;

    // The write-back: rebuilds the first line of the edit's identifier from
    // the edit. Sets Modified always, even when no line matches or nothing
    // changed. Returns the line as it now stands, or nothing without a line.
    std::optional<std::string> PutRecord(const RecordEdit& edit);

    // Whether PutRecord would change the line of the edit's identifier: a
    // value held by the window that the document does not have yet.
    bool DiffersFromRecord(const RecordEdit& edit) const;

    // Appends a weapon with default values and sets Modified.
    void AddWeapon(std::string_view identifier);

    // Gives every line of the old identifier the new one, each line in normal
    // form, and sets Modified.
    void RenameWeapon(std::string_view oldIdentifier, std::string_view newIdentifier);

    // Deletes the first line of the identifier; sets Modified when one went.
    bool DeleteWeapon(std::string_view identifier);

    // True when a record other than those of exception has the identifier,
    // letters compared without regard to case.
    bool IdentifierInUse(std::string_view identifier, std::string_view exception = {}) const;

    // Writing -----------------------------------------------------------------

    // Runs the write-back, then writes header, records, an empty line and the
    // terminator to path, first making the file writable (a failed write puts
    // its permission bits back). Clears Modified on success; on failure
    // reports the write-failure message with the system's reason and returns
    // false.
    // WeaponLines and CurrentFileName are the same afterwards either way.
    // A write to the file CurrentFileName names is remembered as its version.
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

    void RememberIfCurrentFile(const std::string& path, const FileVersion& written,
                               std::string_view text);

    LineList weaponLines_;
    std::string currentFileName_;
    bool modified_ = false;
    std::optional<DiskCopy> onDisk_;
};

// "Unable to save to '<path>'", an empty line, and the likely causes; then,
// when known, the system's reason on a line of its own.
std::string WriteFailureMessage(const std::string& path, const std::string& reason = {});

} // namespace weapondata
