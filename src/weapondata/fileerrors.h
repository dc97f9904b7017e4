#pragma once

// Failures of the file services. Their messages carry the path in the file
// system's own encoding.

#include <stdexcept>
#include <string>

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

// A file could not be created or written in full.
class FileWriteError : public FileError {
public:
    explicit FileWriteError(const std::string& path)
        : FileError("Cannot write file " + path) {}
};

} // namespace weapondata
