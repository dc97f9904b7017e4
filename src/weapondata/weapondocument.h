#pragma once

// The open weapon table: its lines, the file it came from and whether it has
// unsaved changes, with loading, listing, lookup and writing. The document
// knows no window; the window hands it two hooks instead.

#include "fileservices.h"
#include "linelist.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace weapondata {

enum class LoadOutcome { Missing, Invalid, Loaded };

class WeaponDocument {
public:
    // Outside a write only record lines, in file order, new weapons at the end.
    LineList WeaponLines;
    // Path of the file the document was loaded from; empty when untitled.
    std::string CurrentFileName;
    // Unsaved changes.
    bool Modified = false;

    // Brings values still held by the window into WeaponLines before a write.
    std::function<void()> WriteBack;
    // Shows a failure to the user.
    std::function<void(const std::string& message)> FailureReport;

    // Reads the file into WeaponLines, rejects it when a line is not
    // acceptable or a NUL byte hides text, and strips everything but the
    // records. Missing changes nothing; Invalid leaves WeaponLines empty.
    // Throws FileOpenError when the file exists but cannot be read, leaving
    // WeaponLines as it was. Neither CurrentFileName nor Modified is touched.
    // The loaded file's version is remembered for ChangedOnDisk.
    LoadOutcome Load(const std::string& path);

    // Field 1 of every record line, in line order; each record line is
    // rewritten in normal form on the way.
    std::vector<std::string> ListIdentifiers();

    // Index of the first line whose field 1 is the identifier, byte for byte;
    // -1 when there is none. Lines starting with "#" are skipped when asked.
    int FindFirst(std::string_view identifier, bool skipComments = false) const;

    // Indexes of every line whose field 1 is the identifier.
    std::vector<int> FindAll(std::string_view identifier) const;

    // Runs the write-back, then writes header, records, an empty line and the
    // terminator to path, first making the file writable. Clears Modified on
    // success; on failure reports the write-failure message and returns false.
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
        std::size_t hash;
    };

    void RememberIfCurrentFile(const std::string& path, const FileVersion& written,
                               std::string_view text);

    std::optional<DiskCopy> onDisk_;
};

// "Unable to save to '<path>'", an empty line, and the likely causes.
std::string WriteFailureMessage(const std::string& path);

} // namespace weapondata
