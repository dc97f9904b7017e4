/*
 * Builds and reads zip archives in memory over libzip. WriteZipArchive adds each entry as a buffer
 * source, closes the archive into a kept buffer and copies the packed bytes out. Open checks every
 * entry name once and yields a ZipArchive. OpenEntry gives Entry streams whose Read calls all draw
 * on the archive's one left_ budget, so the inflate limit counts what every entry read inflates
 * to, together. An Entry holds a reference to its ZipArchive and must be destroyed first.
 */
#include "ziparchive.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>
#include <zip.h>

namespace weapontable {

namespace {

// 1 January 1980, the first date a zip archive can hold.
constexpr zip_uint16_t EntryTime = 0;
// Packed as a DOS date: years since 1980 from bit 9, the month from bit 5 and the day in the low
// five bits, so year 0, month 1, day 1 gives 33.
constexpr zip_uint16_t EntryDate = (0 << 9) | (1 << 5) | 1;

// Fast deflate: spreadsheet XML packs almost as small as with the slowest.
constexpr zip_uint32_t DeflateLevel = 1;

// 8 << 20 is 8,388,608 bytes; with the ratio, a 100,000-byte archive may inflate to 8,388,608 +
// 50,000,000 = 58,388,608 bytes.
constexpr std::uint64_t InflateFloor = 8u << 20;
constexpr std::uint64_t InflateRatio = 500;

// Ends the writing of an archive: what failed, and libzip's reason.
[[noreturn]] void Fail(const std::string& what, const char* reason) {
    throw ZipWriteError("cannot make the spreadsheet archive: " + what + ": " + reason);
}

// A name that stays inside the archive's root: relative, no "..", no
// backslash or drive letter that another system reads as a path.
bool StaysInside(std::string_view name) {
    // A name is refused when it is empty or absolute, or holds a backslash or a colon anywhere.
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find(':') != std::string_view::npos)
        return false;
    // Walks the name one slash-separated part at a time, and only a part that is exactly ".."
    // refuses it: "a/../b" is refused, while "a/..b" and "a/b/" pass.
    while (!name.empty()) {
        const std::size_t slash = name.find('/');
        if (name.substr(0, slash) == "..")
            return false;
        name = slash == std::string_view::npos ? std::string_view() : name.substr(slash + 1);
    }
    return true;
}

std::string Quote(std::string_view name) {
    std::string quoted;
    quoted.reserve(name.size() + 2);
    quoted.append(1, '\'').append(name).append(1, '\'');
    return quoted;
}

} // namespace

std::string WriteZipArchive(std::span<const ZipEntryToWrite> entries) {
    zip_error_t error;
    zip_error_init(&error);
    // An empty buffer that grows as libzip writes the archive into it.
    zip_source_t* const buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (buffer == nullptr)
        Fail("no buffer", zip_error_strerror(&error));
    // ZIP_TRUNCATE starts from an empty archive. On success the archive owns buffer, which is why
    // only the failure path frees it here.
    zip_t* const archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (archive == nullptr) {
        zip_source_free(buffer);
        Fail("no archive", zip_error_strerror(&error));
    }
    // The buffer outlives the archive: the written bytes are read from it.
    zip_source_keep(buffer);
    // Takes libzip's reason before zip_discard ends the archive, then frees the kept buffer; Fail
    // never returns, so neither does a call of this.
    const auto discard = [&](const std::string& what) {
        const std::string reason = zip_strerror(archive);
        zip_discard(archive);
        zip_source_free(buffer);
        Fail(what, reason.c_str());
    };
    for (const ZipEntryToWrite& entry : entries) {
        const std::string name(entry.name);
        // A source over the entry's bytes without a copy, with 0 so that libzip frees nothing; the
        // bytes are read when zip_close packs, so they must stay alive until then.
        zip_source_t* const source =
            zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
        const zip_int64_t index =
            source == nullptr ? -1 : zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            discard("cannot add " + Quote(name));
        }
        const auto at = static_cast<zip_uint64_t>(index);
        // A stored entry gets level 0. Every entry gets the same DOS time and date, so the same
        // entries pack to the same bytes.
        if (zip_set_file_compression(archive, at, entry.compressed ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                                     entry.compressed ? DeflateLevel : 0) != 0 ||
            zip_file_set_dostime(archive, at, EntryTime, EntryDate, 0) != 0)
            discard("cannot set up " + Quote(name));
    }
    // zip_close does the packing into buffer; when it fails, the archive is still discarded
    // through discard.
    if (zip_close(archive) != 0)
        discard("cannot pack the entries");
    zip_stat_t stat;
    // The buffer must be opened for reading before its size and bytes can be had.
    if (zip_source_open(buffer) != 0 || zip_source_stat(buffer, &stat) != 0) {
        const std::string reason = zip_error_strerror(zip_source_error(buffer));
        zip_source_free(buffer);
        Fail("cannot read the packed archive", reason.c_str());
    }
    // Sized from the stat and filled by one read, where a short read counts as a failure. The
    // reason is taken before the buffer is freed.
    std::string bytes(stat.size, '\0');
    const zip_int64_t read = zip_source_read(buffer, bytes.data(), bytes.size());
    const std::string reason = zip_error_strerror(zip_source_error(buffer));
    zip_source_close(buffer);
    zip_source_free(buffer);
    if (read != static_cast<zip_int64_t>(bytes.size()))
        Fail("cannot read the packed archive", reason.c_str());
    return bytes;
}

// No cap applies above this, and a zero-byte archive gets the floor alone.
std::uint64_t InflateLimit(std::uint64_t archiveSize) {
    return InflateFloor + InflateRatio * archiveSize;
}

std::unique_ptr<ZipArchive> ZipArchive::Open(std::string_view bytes, std::string& problem) {
    zip_error_t error;
    zip_error_init(&error);
    // The source reads straight from bytes without a copy, which is why bytes must outlive the
    // archive; a failure to create it is taken as memory running out.
    zip_source_t* const source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source == nullptr)
        throw std::bad_alloc();
    // Read-only, with libzip's consistency checks; any failure is reported as a file that is not a
    // zip archive.
    zip_t* const archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (archive == nullptr) {
        zip_source_free(source);
        problem = "the file is no OpenDocument spreadsheet: it is not a zip archive (" +
                  std::string(zip_error_strerror(&error)) + ")";
        zip_error_fini(&error);
        return nullptr;
    }
    // Made before the names are checked, so that a refusal below frees the archive through the
    // destructor.
    std::unique_ptr<ZipArchive> opened(new ZipArchive(archive, InflateLimit(bytes.size())));
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    // Each entry name is checked once, on opening, and one bad name refuses the whole file.
    for (zip_int64_t index = 0; index < count; ++index) {
        const char* const name =
            zip_get_name(archive, static_cast<zip_uint64_t>(index), ZIP_FL_ENC_RAW);
        if (name == nullptr || !StaysInside(name)) {
            problem = "the archive's entry " + Quote(name == nullptr ? "" : name) +
                      " leads out of the archive's root; the file is refused";
            return nullptr;
        }
    }
    return opened;
}

ZipArchive::ZipArchive(zip* archive, std::uint64_t limit)
    : archive_(archive)
    , limit_(limit)
    , left_(limit) {}

ZipArchive::~ZipArchive() {
    zip_discard(archive_);
}

// The same raw, exact name match that OpenEntry uses.
bool ZipArchive::Has(std::string_view name) const {
    return zip_name_locate(archive_, std::string(name).c_str(), ZIP_FL_ENC_RAW) >= 0;
}

std::unique_ptr<ZipArchive::Entry> ZipArchive::OpenEntry(std::string_view name,
                                                         std::string& problem) {
    const std::string path(name);
    const zip_int64_t index = zip_name_locate(archive_, path.c_str(), ZIP_FL_ENC_RAW);
    if (index < 0) {
        problem = "the archive holds no " + path + "; the file is no OpenDocument spreadsheet";
        return nullptr;
    }
    zip_stat_t stat;
    // An entry counts as encrypted only when the stat succeeds and reports a method; otherwise
    // zip_fopen_index below reports any failure.
    if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) == 0 &&
        (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && stat.encryption_method != ZIP_EM_NONE) {
        problem = path + " is encrypted; save the spreadsheet without a password";
        return nullptr;
    }
    zip_file_t* const file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
    if (file == nullptr) {
        problem = path + " cannot be read: " + zip_strerror(archive_);
        return nullptr;
    }
    // The Entry keeps a reference to this archive, for the inflate budget that all entries share.
    return std::unique_ptr<Entry>(new Entry(*this, file, path));
}

std::optional<std::string> ZipArchive::ReadSmallEntry(std::string_view name, std::size_t limit,
                                                      std::string& problem) {
    const std::unique_ptr<Entry> entry = OpenEntry(name, problem);
    if (!entry)
        return std::nullopt;
    // One byte beyond limit is read, so that a longer entry can be told apart from one of exactly
    // limit bytes: with limit 100, a 101st byte makes size 101 and the entry is refused.
    std::string bytes(limit + 1, '\0');
    std::size_t size = 0;
    // Reads until the buffer is full or the stream ends, and each Read also spends the archive's
    // inflate budget.
    while (size < bytes.size()) {
        const std::optional<std::size_t> read =
            entry->Read(bytes.data() + size, bytes.size() - size);
        if (!read) {
            problem = entry->Problem();
            return std::nullopt;
        }
        if (*read == 0)
            break;
        size += *read;
    }
    if (size > limit) {
        problem = std::string(name) + " is longer than " + std::to_string(limit) + " bytes";
        return std::nullopt;
    }
    bytes.resize(size);
    return bytes;
}

ZipArchive::Entry::Entry(ZipArchive& archive, zip_file* file, std::string name)
    : archive_(archive)
    , file_(file)
    , name_(std::move(name)) {}

ZipArchive::Entry::~Entry() {
    zip_fclose(file_);
}

std::optional<std::size_t> ZipArchive::Entry::Read(char* data, std::size_t size) {
    // Once a problem is recorded, the entry yields nothing more.
    if (!problem_.empty())
        return std::nullopt;
    // One byte more than the limit allows tells that it is passed.
    const zip_uint64_t asked = std::min<zip_uint64_t>(size, archive_.left_ + 1);
    const zip_int64_t read = zip_fread(file_, data, asked);
    if (read < 0) {
        problem_ = name_ + " is damaged: " + zip_file_strerror(file_);
        return std::nullopt;
    }
    // left_ is shared by all entries of the archive. With left_ 10, 11 bytes are asked for, and
    // reading all 11 passes the limit, so the entry is refused.
    if (static_cast<zip_uint64_t>(read) > archive_.left_) {
        problem_ = name_ + " inflates past " + std::to_string(archive_.limit_) +
                   " bytes, the most an archive of this size may hold (8 MiB and " +
                   std::to_string(InflateRatio) +
                   " bytes for each byte of the file); it is refused as a zip bomb";
        return std::nullopt;
    }
    // Only bytes that fit the budget are spent from it.
    archive_.left_ -= static_cast<zip_uint64_t>(read);
    return static_cast<std::size_t>(read);
}

} // namespace weapontable
