#pragma once

// The operating system's file services that the weapon data needs. Paths are
// byte strings in the file system's encoding.

#include <string>
#include <string_view>

namespace weapondata {

// True when a file exists at the path; a folder does not count, a symbolic
// link to a file does.
bool FileExists(const std::string& path);

// The whole content of a regular file. Throws FileOpenError when the path is
// not a regular file or cannot be opened for reading.
std::string ReadWholeFile(const std::string& path);

// Replaces the file with content through a temporary file beside it, so that a
// failed write leaves the previous file intact. A symbolic link is followed and
// kept; the file keeps its permission bits. Where no file can be created beside
// the target, the target is written in place. Throws FileWriteError on failure.
void WriteWholeFile(const std::string& path, std::string_view content);

// True when the file exists and its owner lacks the write permission.
bool IsReadOnly(const std::string& path);

// Gives the file's owner the write permission and changes no other bit. Does
// nothing when the file is missing or its permissions cannot be changed.
void SetNotReadOnly(const std::string& path);

} // namespace weapondata
