#include "ziparchive.h"

#include "batchthread.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>
#include <zip.h>
#include <zlib.h>

namespace weapontable {

namespace {

// 1 January 1980, the first date a zip archive can hold.
constexpr zip_uint16_t EntryTime = 0;
constexpr zip_uint16_t EntryDate = (0 << 9) | (1 << 5) | 1;

// Fast deflate: spreadsheet XML packs almost as small as with the slowest.
constexpr zip_uint32_t DeflateLevel = 1;

constexpr std::uint64_t InflateFloor = 8u << 20;
constexpr std::uint64_t InflateRatio = 500;

[[noreturn]] void Fail() {
    throw std::bad_alloc();
}

// A name that stays inside the archive's root: relative, no "..", no
// backslash or drive letter that another system reads as a path.
bool StaysInside(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find(':') != std::string_view::npos)
        return false;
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

// What libzip reads an entry deflated beforehand from: its stat says the
// bytes are deflated, with their CRC-32 and size, so libzip copies them as
// they are.
struct DeflatedSource {
    const Deflater& deflater;
    std::uint64_t offset = 0;
    zip_error_t error{};
};

zip_int64_t ReadDeflated(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    auto* const source = static_cast<DeflatedSource*>(state);
    const std::string_view deflated = source->deflater.Deflated();
    switch (command) {
    case ZIP_SOURCE_OPEN:
        source->offset = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        const std::uint64_t count =
            std::min<std::uint64_t>(length, deflated.size() - source->offset);
        std::memcpy(data, deflated.data() + source->offset, count);
        source->offset += count;
        return static_cast<zip_int64_t>(count);
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        if (length < sizeof(zip_stat_t))
            return -1;
        auto* const stat = static_cast<zip_stat_t*>(data);
        zip_stat_init(stat);
        stat->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC |
                      ZIP_STAT_ENCRYPTION_METHOD;
        stat->size = source->deflater.Size();
        stat->comp_size = deflated.size();
        stat->comp_method = ZIP_CM_DEFLATE;
        stat->crc = source->deflater.Crc();
        stat->encryption_method = ZIP_EM_NONE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&source->error, data, length);
    case ZIP_SOURCE_FREE:
        delete source;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                              ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                              -1);
    default:
        zip_error_set(&source->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

} // namespace

struct Deflater::Stream {
    z_stream z{};
};

// The pieces of the entry, deflated on a thread of their own while the
// next is made.
struct Deflater::Worker {
    struct Piece {
        std::string bytes;
        void Clear() { bytes.clear(); }
    };
    explicit Worker(BatchThread<Piece, 2>::Take deflate)
        : thread(std::move(deflate)) {}
    BatchThread<Piece, 2> thread;
};

Deflater::Deflater()
    : stream_(std::make_unique<Stream>())
    , crc_(static_cast<std::uint32_t>(crc32(0, nullptr, 0))) {
    // Raw deflate, as a zip entry holds it.
    if (deflateInit2(&stream_->z, static_cast<int>(DeflateLevel), Z_DEFLATED, -MAX_WBITS,
                     MAX_MEM_LEVEL, Z_DEFAULT_STRATEGY) != Z_OK)
        Fail();
    worker_ = std::make_unique<Worker>([this](Worker::Piece& piece) {
        stream_->z.next_in = reinterpret_cast<Bytef*>(piece.bytes.data());
        stream_->z.avail_in = static_cast<uInt>(piece.bytes.size());
        Deflate(Z_NO_FLUSH);
    });
}

Deflater::~Deflater() {
    worker_.reset();
    deflateEnd(&stream_->z);
}

void Deflater::Add(std::string_view bytes) {
    // The check sum here, so that the two threads share the work.
    crc_ = static_cast<std::uint32_t>(
        crc32_z(crc_, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
    size_ += bytes.size();
    Worker::Piece piece = worker_->thread.Spare();
    piece.bytes.assign(bytes);
    worker_->thread.Put(std::move(piece));
}

void Deflater::Finish() {
    worker_->thread.Finish();
    stream_->z.next_in = nullptr;
    stream_->z.avail_in = 0;
    Deflate(Z_FINISH);
}

void Deflater::Deflate(int flush) {
    unsigned char chunk[1 << 16];
    int status = Z_OK;
    do {
        stream_->z.next_out = chunk;
        stream_->z.avail_out = sizeof chunk;
        status = deflate(&stream_->z, flush);
        if (status == Z_STREAM_ERROR)
            Fail();
        deflated_.append(reinterpret_cast<const char*>(chunk), sizeof chunk - stream_->z.avail_out);
    } while (stream_->z.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
}

std::string WriteZipArchive(std::span<const ZipEntryToWrite> entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* const buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (buffer == nullptr)
        Fail();
    zip_t* const archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (archive == nullptr) {
        zip_source_free(buffer);
        Fail();
    }
    // The buffer outlives the archive: the written bytes are read from it.
    zip_source_keep(buffer);
    for (const ZipEntryToWrite& entry : entries) {
        zip_source_t* source = nullptr;
        if (entry.deflated != nullptr) {
            auto state = std::make_unique<DeflatedSource>(DeflatedSource{*entry.deflated});
            source = zip_source_function(archive, ReadDeflated, state.get());
            if (source != nullptr)
                state.release(); // freed by the source
        } else {
            source = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
        }
        const std::string name(entry.name);
        const zip_int64_t index =
            source == nullptr ? -1 : zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            zip_discard(archive);
            zip_source_free(buffer);
            Fail();
        }
        const auto at = static_cast<zip_uint64_t>(index);
        // Bytes deflated beforehand keep the method their source names.
        if (entry.deflated == nullptr)
            zip_set_file_compression(archive, at, entry.compressed ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                                     entry.compressed ? DeflateLevel : 0);
        zip_file_set_dostime(archive, at, EntryTime, EntryDate, 0);
    }
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        zip_source_free(buffer);
        Fail();
    }
    std::string bytes;
    zip_stat_t stat;
    if (zip_source_open(buffer) != 0 || zip_source_stat(buffer, &stat) != 0) {
        zip_source_free(buffer);
        Fail();
    }
    bytes.resize(stat.size);
    const zip_int64_t read = zip_source_read(buffer, bytes.data(), bytes.size());
    zip_source_close(buffer);
    zip_source_free(buffer);
    if (read != static_cast<zip_int64_t>(bytes.size()))
        Fail();
    return bytes;
}

std::uint64_t InflateLimit(std::uint64_t archiveSize) {
    return InflateFloor + InflateRatio * archiveSize;
}

std::unique_ptr<ZipArchive> ZipArchive::Open(std::string_view bytes, std::string& problem) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* const source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source == nullptr)
        Fail();
    zip_t* const archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (archive == nullptr) {
        zip_source_free(source);
        problem = "the file is no OpenDocument spreadsheet: it is not a zip archive (" +
                  std::string(zip_error_strerror(&error)) + ")";
        zip_error_fini(&error);
        return nullptr;
    }
    std::unique_ptr<ZipArchive> opened(new ZipArchive(archive, InflateLimit(bytes.size())));
    const zip_int64_t count = zip_get_num_entries(archive, 0);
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
    std::unique_ptr<Entry> entry(new Entry(*this, file, path));
    entry->open(QIODevice::ReadOnly);
    return entry;
}

std::optional<std::string> ZipArchive::ReadSmallEntry(std::string_view name, std::size_t limit,
                                                      std::string& problem) {
    const std::unique_ptr<Entry> entry = OpenEntry(name, problem);
    if (!entry)
        return std::nullopt;
    std::string bytes(limit + 1, '\0');
    qint64 size = 0;
    while (size < static_cast<qint64>(bytes.size())) {
        const qint64 read =
            entry->read(bytes.data() + size, static_cast<qint64>(bytes.size()) - size);
        if (read <= 0)
            break;
        size += read;
    }
    if (!entry->Problem().empty()) {
        problem = entry->Problem();
        return std::nullopt;
    }
    if (size > static_cast<qint64>(limit)) {
        problem = std::string(name) + " is longer than " + std::to_string(limit) + " bytes";
        return std::nullopt;
    }
    bytes.resize(static_cast<std::size_t>(size));
    return bytes;
}

ZipArchive::Entry::Entry(ZipArchive& archive, zip_file* file, std::string name)
    : archive_(archive)
    , file_(file)
    , name_(std::move(name)) {}

ZipArchive::Entry::~Entry() {
    zip_fclose(file_);
}

qint64 ZipArchive::Entry::readData(char* data, qint64 maxSize) {
    if (!problem_.empty())
        return -1;
    // One byte more than the limit allows tells that it is passed.
    const auto wanted = static_cast<zip_uint64_t>(maxSize);
    const zip_uint64_t asked = std::min<zip_uint64_t>(wanted, archive_.left_ + 1);
    const zip_int64_t read = zip_fread(file_, data, asked);
    if (read < 0) {
        problem_ = name_ + " is damaged: " + zip_file_strerror(file_);
        return -1;
    }
    if (static_cast<zip_uint64_t>(read) > archive_.left_) {
        problem_ = name_ + " inflates past " + std::to_string(archive_.limit_) +
                   " bytes, the most an archive of this size may hold (8 MiB and " +
                   std::to_string(InflateRatio) +
                   " bytes for each byte of the file); it is refused as a zip bomb";
        return -1;
    }
    archive_.left_ -= static_cast<zip_uint64_t>(read);
    return read;
}

} // namespace weapontable
