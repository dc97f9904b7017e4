#pragma once

// The operating system's file services that the weapon data needs. Paths are
// byte strings handed to the system exactly as they are: no conversion, no
// resource paths, so a name that is not valid UTF-8 or that starts with ":"
// names the same file as in every other program.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace weapondata {

// What the system says of a file's version: a file that another program has
// written, replaced or touched since differs in one of these.
struct FileVersion {
    std::uintmax_t device = 0;
    std::uintmax_t inode = 0;
    std::uintmax_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0; // status change: also a copy that kept the time

    friend bool operator==(const FileVersion&, const FileVersion&) = default;
};

// A write past the process's file-size limit (ulimit -f) ends the process
// with SIGXFSZ, before a save could put the old bytes back or say what went
// wrong. After this call such a write fails instead ("File too large") like
// any other failed write. Each program calls it first thing in main.
void FailWritesPastTheFileSizeLimit();

// True when a file exists at the path; a folder does not count, a symbolic
// link to a file does.
bool FileExists(const std::string& path);

// Why a path cannot be read as a file.
struct ReadRefusal {
    bool missing = false; // nothing there, or a symbolic link to nothing
    std::string reason;   // "no such file", "is a folder, not a file", ...
};

// Nothing when the path names a regular file that can be opened for reading;
// otherwise why not. The reasons of the system other than those named in
// ReadRefusal come in its own words.
std::optional<ReadRefusal> WhyUnreadable(const std::string& path);

// The whole content of a regular file. A file whose size or modification time
// changes while it is read (another program is still writing it) is read
// again a few times; one whose size says 0 (as the system's own files under
// /proc do) is read to its end. Throws FileOpenError when the path is not a
// regular file, cannot be opened or read, or does not settle. version, when
// given, receives the version that was read.
std::string ReadWholeFile(const std::string& path, FileVersion* version = nullptr);

// The file's version now; nothing when there is no file.
std::optional<FileVersion> VersionOf(const std::string& path);

// Writes content as the file's whole new content. A symbolic link is followed
// and kept.
// - Normally a temporary file beside the target (a name of fixed length, so
//   that a target of the longest name the folder allows has one too) is
//   written, synced, given the target's permission bits, owner and group, and
//   renamed over the target: a failure at any point leaves the previous file
//   as it was.
// - Where that would change the file's owner or group (the process may not
//   give them back), cut the file from its other hard links, or where no file
//   can be created in the folder, the file is written in place. Its previous
//   bytes are read first and put back when the write fails part-way; that
//   restore is best effort (it can fail too, for example on a full disk).
// Throws FileWriteError, with the system's reason, on failure. Returns the
// version written.
FileVersion WriteWholeFile(const std::string& path, std::string_view content);

// What a save does: SetNotReadOnly, then WriteWholeFile. When the write
// fails, the file gets back the permission bits it had, so that a file the
// user protected stays protected.
FileVersion WriteWholeFileMakingWritable(const std::string& path, std::string_view content);

// True when the path is a file whose owner lacks the write permission.
bool IsReadOnly(const std::string& path);

// Gives a regular file's owner the write permission and changes no other bit.
// Does nothing for anything that is not a regular file, or when the
// permissions cannot be changed.
void SetNotReadOnly(const std::string& path);

} // namespace weapondata
