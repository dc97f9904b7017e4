#pragma once

// Failures of the file services. Their messages carry the path in the file
// system's own encoding.

#include <stdexcept>
#include <string>
#include <utility>

namespace weapondata {

class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file that exists could not be opened for reading.
class FileOpenError : public FileError {
public:
    explicit FileOpenError(const std::string& path)
        : FileError("Cannot open file " + path) {}
};

// A file could not be created or written in full. The reason, when known,
// is the system's ("No space left on device"), in the user's language.
class FileWriteError : public FileError {
public:
    explicit FileWriteError(const std::string& path, std::string reason = {})
        : FileError("Cannot write file " + path + (reason.empty() ? "" : ": " + reason))
        , reason_(std::move(reason)) {}

    const std::string& Reason() const { return reason_; }

private:
    std::string reason_;
};

} // namespace weapondata
