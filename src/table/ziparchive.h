#pragma once

// The zip archive an OpenDocument file is, by libzip: written in memory
// entry by entry, and read entry by entry as a stream whose inflated bytes
// are counted against a limit in proportion to the archive, so that an
// archive built to inflate without end costs neither memory nor much time.

#include <QIODevice>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

struct zip;
struct zip_file;

namespace weapontable {

// An entry's bytes deflated as they are made, for an entry too large to
// hold whole before it is packed: raw deflate at the archive's level, with
// the CRC-32 and the size of the bytes given. The pieces are deflated by a
// thread of their own while the next ones are made, a few pieces behind.
class Deflater {
public:
    Deflater();
    ~Deflater();
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    void Add(std::string_view bytes);
    // Ends the stream; nothing may be added after. The results below are
    // read after it.
    void Finish();

    std::string_view Deflated() const { return deflated_; }
    std::uint32_t Crc() const { return crc_; }
    std::uint64_t Size() const { return size_; }

private:
    void Deflate(int flush);

    struct Stream;
    std::unique_ptr<Stream> stream_;
    struct Worker;
    std::unique_ptr<Worker> worker_;
    std::string deflated_;
    std::uint32_t crc_ = 0;
    std::uint64_t size_ = 0;
};

struct ZipEntryToWrite {
    std::string_view name;
    std::string_view bytes;
    bool compressed;
    // The entry's bytes as a finished Deflater holds them, instead of bytes.
    const Deflater* deflated = nullptr;
};

// The archive with the entries in their order, a stored entry's bytes as
// they are; every entry dated the same, so the same entries give the same
// archive. Throws std::bad_alloc when the archive cannot be made.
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

    // An entry's bytes, read as a stream. The device fails a read once the
    // archive's inflate limit is passed or the entry is damaged; Problem()
    // then says which.
    class Entry : public QIODevice {
    public:
        ~Entry() override;
        bool isSequential() const override { return true; }
        const std::string& Problem() const { return problem_; }

    protected:
        qint64 readData(char* data, qint64 maxSize) override;
        qint64 writeData(const char*, qint64) override { return -1; }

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
