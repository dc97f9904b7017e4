#pragma once

// The zip archive an OpenDocument file is, by libzip: written in memory
// entry by entry, and read entry by entry as a stream whose inflated bytes
// are counted against a limit in proportion to the archive, so that an
// archive built to inflate without end costs neither memory nor much time.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

struct zip;
struct zip_file;

namespace weapontable {

struct ZipEntryToWrite {
    std::string_view name;
    std::string_view bytes;
    bool compressed;
};

// An archive that libzip could not make; what() says which step failed and
// libzip's reason.
class ZipWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The archive with the entries in their order, a stored entry's bytes as
// they are; every entry dated the same, so the same entries give the same
// archive. Throws ZipWriteError when the archive cannot be made.
std::string WriteZipArchive(std::span<const ZipEntryToWrite> entries);

// How many bytes the entries of an archive of archiveSize bytes may inflate
// to, together: 8 MiB and 500 bytes a byte. Spreadsheet XML packs to between
// a fortieth and a hundred-and-fiftieth of its size (100,000 equal weapons);
// deflate's utmost is about a thousandth, where zip bombs are.
std::uint64_t InflateLimit(std::uint64_t archiveSize);

class ZipArchive {
public:
    // Nothing, and why in problem, when the bytes are no zip archive or an
    // entry's name leads out of the archive's root. bytes must outlive it.
    static std::unique_ptr<ZipArchive> Open(std::string_view bytes, std::string& problem);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    bool Has(std::string_view name) const;

    // An entry's bytes, read as a stream.
    class Entry {
    public:
        ~Entry();
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;
        // Up to size bytes into data: how many, 0 at the end, or nothing
        // once the archive's inflate limit is passed or the entry is
        // damaged, which Problem() then says.
        std::optional<std::size_t> Read(char* data, std::size_t size);
        const std::string& Problem() const { return problem_; }

    private:
        friend class ZipArchive;
        Entry(ZipArchive& archive, zip_file* file, std::string name);
        ZipArchive& archive_;
        zip_file* file_;
        std::string name_;
        std::string problem_;
    };

    // Nothing, and why in problem, when there is no such entry or it cannot
    // be read (encrypted, or packed by a method libzip lacks).
    std::unique_ptr<Entry> OpenEntry(std::string_view name, std::string& problem);

    // A small entry whole; nothing, and why in problem, when it is longer
    // than limit or cannot be read.
    std::optional<std::string> ReadSmallEntry(std::string_view name, std::size_t limit,
                                              std::string& problem);

private:
    ZipArchive(zip* archive, std::uint64_t limit);
    zip* archive_;
    std::uint64_t limit_;
    std::uint64_t left_; // bytes the entries may still inflate to
};

} // namespace weapontable
