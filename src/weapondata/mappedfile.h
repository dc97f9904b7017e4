#pragma once

// A regular file's content mapped into memory read-only, for programs that
// read a large file once: no copy, and what has been read can be let go of.
// The path is used as the bytes it holds.

#include <string>
#include <string_view>

namespace weapondata {

// A mapped file that another program shortens while it is read would end the
// process with SIGBUS at the first page past its new end. After this call the
// process ends instead with exit status 2 and "<program>: <path> changed while
// it was read" on stderr. Call it once, early, in a program that maps files.
void EndCleanlyWhenAMappedFileShrinks(const char* program);

class MappedFile {
public:
    // Throws FileOpenError when the path is not a regular file or cannot be
    // opened and mapped for reading. A file whose size says 0 is read to its
    // end instead: the system's files under /proc have text but no size.
    explicit MappedFile(const std::string& path);
    ~MappedFile();
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&&) = delete;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // The whole content. A file that another program shortens while it is
    // mapped cannot be read past its new end.
    std::string_view Text() const { return {data_, size_}; }

    // Lets the system take back the memory that holds the bytes before end,
    // for a program that reads the file front to back: those bytes can still
    // be read, from the file again.
    void LetGoBefore(std::size_t end) const;
    // Brings the bytes from start on, about size of them, into memory in one
    // step rather than a page at a time as they are first read.
    void BringIn(std::size_t start, std::size_t size) const;

private:
    const char* data_ = nullptr;
    std::size_t size_ = 0;
    void* mapping_ = nullptr; // null when read_ holds the content
    std::string read_;
};

} // namespace weapondata
