// The weapon data's services of a POSIX system: files read, written and
// mapped, and large buffers. The one place where the weapon data calls the
// operating system; paths go to the system calls as the bytes they are.

#include "fileservices.h"

#include "fileerrors.h"
#include "largebuffer.h"
#include "mappedfile.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>

namespace weapondata {

namespace {

// An open file descriptor, closed when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd)
        : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now and tells whether the close reported no error.
    bool Close() {
        const int fd = std::exchange(fd_, -1);
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int fd_;
};

constexpr int ReadAttempts = 5;
constexpr std::string_view NotARegularFile = "not a regular file";
constexpr std::uintptr_t HugePage = std::uintptr_t{2} << 20;
constexpr int MaxLinkDepth = 40;
// The temporary file of a save, in the target's folder. Its length does not
// depend on the target's, which may already be as long as a name can be.
constexpr std::string_view TemporaryName = ".armorist-XXXXXX";

std::int64_t Nanoseconds(const timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

FileVersion VersionFrom(const struct stat& status) {
    return {static_cast<std::uintmax_t>(status.st_dev), static_cast<std::uintmax_t>(status.st_ino),
            static_cast<std::uintmax_t>(status.st_size), Nanoseconds(status.st_mtim),
            Nanoseconds(status.st_ctim)};
}

// The system's words for an error number, in the user's language.
std::string SystemReason(int error) {
    return std::system_category().message(error);
}

// Writes all bytes at the offset; false with errno set when it cannot.
bool WriteAll(int fd, std::string_view bytes, off_t offset) {
    while (!bytes.empty()) {
        const ssize_t written = ::pwrite(fd, bytes.data(), bytes.size(), offset);
        if (written < 0 && errno == EINTR)
            continue;
        if (written == 0)
            errno = EIO; // a regular file that takes nothing would loop for ever
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
        offset += written;
    }
    return true;
}

// Reads from the descriptor's position to the end, but at most limit bytes;
// false on a read error.
bool ReadAtMost(int fd, std::size_t limit, std::string& content) {
    content.resize(limit);
    std::size_t filled = 0;
    while (filled < limit) {
        const ssize_t read = ::read(fd, content.data() + filled, limit - filled);
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            return false;
        if (read == 0)
            break;
        filled += static_cast<std::size_t>(read);
    }
    content.resize(filled);
    return true;
}

// Reads from the descriptor's position to the end, however far that is; for
// files whose size says nothing of their content. False on a read error.
bool ReadToEnd(int fd, std::string& content) {
    constexpr std::size_t Step = 64 * 1024;
    content.clear();
    while (true) {
        const std::size_t filled = content.size();
        content.resize(filled + Step);
        const ssize_t read = ::read(fd, content.data() + filled, Step);
        if (read < 0 && errno == EINTR) {
            content.resize(filled);
            continue;
        }
        content.resize(filled + static_cast<std::size_t>(std::max<ssize_t>(read, 0)));
        if (read <= 0)
            return read == 0;
    }
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a path names once symbolic links are followed; the links stay.
// A link to nothing gives the path where its target would be.
std::string FollowLinks(std::string path) {
    for (int depth = 0; depth < MaxLinkDepth; ++depth) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return path;
        std::string target(static_cast<std::size_t>(status.st_size) + 256, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<std::size_t>(length) >= target.size())
            return path; // changed under our feet; the write itself will fail or succeed
        target.resize(static_cast<std::size_t>(length));
        path = target.starts_with('/') ? target : FolderOf(path) + "/" + target;
    }
    return path; // a loop: opening it fails with ELOOP
}

void SyncFolder(const std::string& folder) {
    const Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid())
        ::fsync(fd.get());
}

mode_t CreationMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

enum class Replaced { Done, WriteInPlace };

// Writes a temporary file beside target and renames it over target. Gives
// WriteInPlace when no file can be made in the folder or the previous file's
// owner or group cannot be given to the new one.
Replaced ReplaceAtomically(const std::string& target, std::string_view content,
                           const struct stat* previous, const std::string& path) {
    std::string temporary = FolderOf(target) + "/" + std::string(TemporaryName);
    Descriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!fd.valid()) {
        if (previous && (errno == EACCES || errno == EPERM || errno == EROFS))
            return Replaced::WriteInPlace;
        throw FileWriteError(path, SystemReason(errno));
    }
    // Takes the temporary file away and fails with the reason errno holds.
    const auto fail = [&] {
        const int error = errno;
        ::unlink(temporary.c_str());
        throw FileWriteError(path, SystemReason(error));
    };
    if (previous) {
        struct stat made {};
        if (::fstat(fd.get(), &made) != 0)
            fail();
        // The owner first: changing it may clear the set-id bits set below.
        if ((made.st_uid != previous->st_uid || made.st_gid != previous->st_gid) &&
            ::fchown(fd.get(), previous->st_uid, previous->st_gid) != 0) {
            ::unlink(temporary.c_str());
            return Replaced::WriteInPlace;
        }
    }
    const mode_t mode = previous ? previous->st_mode & 07777 : CreationMode();
    if (::fchmod(fd.get(), mode) != 0 || !WriteAll(fd.get(), content, 0) ||
        ::fsync(fd.get()) != 0 || !fd.Close() || ::rename(temporary.c_str(), target.c_str()) != 0)
        fail();
    SyncFolder(FolderOf(target));
    return Replaced::Done;
}

// Overwrites the file itself, keeping its inode, owner, group and links.
void WriteInPlace(const std::string& target, std::string_view content, const std::string& path) {
    Descriptor fd(::open(target.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY));
    struct stat status {};
    if (!fd.valid() || ::fstat(fd.get(), &status) != 0)
        throw FileWriteError(path, SystemReason(errno));
    if (!S_ISREG(status.st_mode))
        throw FileWriteError(path, std::string(NotARegularFile));
    // Without the previous bytes a failed write could not be undone.
    std::string previous;
    const auto size = static_cast<std::size_t>(status.st_size);
    if (!ReadAtMost(fd.get(), size, previous))
        throw FileWriteError(path, SystemReason(errno));
    if (previous.size() != size)
        throw FileWriteError(path, "the file changed while it was saved");
    if (WriteAll(fd.get(), content, 0) &&
        ::ftruncate(fd.get(), static_cast<off_t>(content.size())) == 0 && ::fsync(fd.get()) == 0 &&
        fd.Close())
        return;
    const int error = errno;
    if (fd.valid()) {
        // Best effort: the previous bytes never need more room than they had.
        if (WriteAll(fd.get(), previous, 0))
            ::ftruncate(fd.get(), static_cast<off_t>(previous.size()));
        ::fsync(fd.get());
    }
    throw FileWriteError(path, SystemReason(error));
}

} // namespace

void FailWritesPastTheFileSizeLimit() {
    ::signal(SIGXFSZ, SIG_IGN);
}

bool FileExists(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

std::optional<ReadRefusal> WhyUnreadable(const std::string& path) {
    // Opened as a read would open it: the system tells what stands in the way.
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    struct stat status {};
    if (!fd.valid() || ::fstat(fd.get(), &status) != 0) {
        switch (const int error = errno) {
        case ENOENT:
        case ENOTDIR:
            return ReadRefusal{true, "no such file"};
        case ELOOP:
            return ReadRefusal{false, "too many levels of symbolic links"};
        default:
            return ReadRefusal{false, SystemReason(error)};
        }
    }
    if (S_ISDIR(status.st_mode))
        return ReadRefusal{false, "is a folder, not a file"};
    if (!S_ISREG(status.st_mode))
        return ReadRefusal{false, std::string(NotARegularFile)};
    return std::nullopt;
}

std::string ReadWholeFile(const std::string& path, FileVersion* version) {
    for (int attempt = 0; attempt < ReadAttempts; ++attempt) {
        if (attempt > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(10 * attempt));
        // Non-blocking, so that a pipe cannot hold the open; only regular
        // files are read, as a device or a pipe could block or never end.
        const Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
        struct stat before {};
        if (!fd.valid() || ::fstat(fd.get(), &before) != 0 || !S_ISREG(before.st_mode))
            throw FileOpenError(path);
        // One byte more than the size tells a file that grew, without
        // following a writer for ever. A size of 0 may be no size at all.
        const auto size = static_cast<std::size_t>(before.st_size);
        std::string content;
        if (size == 0 ? !ReadToEnd(fd.get(), content) : !ReadAtMost(fd.get(), size + 1, content))
            throw FileOpenError(path);
        struct stat after {};
        if (::fstat(fd.get(), &after) != 0)
            throw FileOpenError(path);
        const bool settled = (size == 0 || content.size() == size) &&
                             after.st_size == before.st_size &&
                             Nanoseconds(after.st_mtim) == Nanoseconds(before.st_mtim);
        if (settled) {
            if (version)
                *version = VersionFrom(after);
            return content;
        }
    }
    throw FileOpenError(path); // another program is still writing it
}

std::optional<FileVersion> VersionOf(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return VersionFrom(status);
}

FileVersion WriteWholeFile(const std::string& path, std::string_view content) {
    const std::string target = FollowLinks(path);
    struct stat previous {};
    const bool exists = ::stat(target.c_str(), &previous) == 0;
    if (exists && !S_ISREG(previous.st_mode))
        throw FileWriteError(path, S_ISDIR(previous.st_mode) ? SystemReason(EISDIR)
                                                             : std::string(NotARegularFile));
    // A file with other names is written in place, so that they see the
    // new content too.
    const bool linked = exists && previous.st_nlink > 1;
    if (linked || ReplaceAtomically(target, content, exists ? &previous : nullptr, path) ==
                      Replaced::WriteInPlace)
        WriteInPlace(target, content, path);
    const std::optional<FileVersion> written = VersionOf(target);
    if (!written)
        throw FileWriteError(path, SystemReason(errno));
    return *written;
}

FileVersion WriteWholeFileMakingWritable(const std::string& path, std::string_view content) {
    struct stat before {};
    const bool readOnly = ::stat(path.c_str(), &before) == 0 && S_ISREG(before.st_mode) &&
                          (before.st_mode & S_IWUSR) == 0;
    SetNotReadOnly(path);
    try {
        return WriteWholeFile(path, content);
    } catch (const FileWriteError&) {
        // Only the file that was made writable, not one put there since.
        struct stat now {};
        if (readOnly && ::stat(path.c_str(), &now) == 0 && now.st_dev == before.st_dev &&
            now.st_ino == before.st_ino)
            ::chmod(path.c_str(), before.st_mode & 07777);
        throw;
    }
}

bool IsReadOnly(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && (status.st_mode & S_IWUSR) == 0;
}

void SetNotReadOnly(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
        (status.st_mode & S_IWUSR) != 0)
        return;
    ::chmod(path.c_str(), (status.st_mode & 07777) | S_IWUSR);
}

// Mapped files ---------------------------------------------------------------

namespace {

// What the SIGBUS handler writes; set before a mapping can be read.
const char* mappingProgram = "";
std::string mappedPath;

void WriteToStandardError(const char* text) {
    for (std::size_t length = std::strlen(text); length > 0;) {
        const ssize_t written = ::write(STDERR_FILENO, text, length);
        if (written <= 0)
            return;
        text += written;
        length -= static_cast<std::size_t>(written);
    }
}

extern "C" void OnMappedFileShrunk(int) {
    // Only calls that are safe in a signal handler.
    WriteToStandardError(mappingProgram);
    WriteToStandardError(": ");
    WriteToStandardError(mappedPath.c_str());
    WriteToStandardError(" changed while it was read\n");
    ::_exit(2);
}

} // namespace

void EndCleanlyWhenAMappedFileShrinks(const char* program) {
    mappingProgram = program;
    struct sigaction action {};
    action.sa_handler = OnMappedFileShrunk;
    ::sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, nullptr);
}

MappedFile::MappedFile(const std::string& path) {
    mappedPath = path;
    // Non-blocking, so that opening a FIFO does not wait for a writer. The
    // mapping outlives the descriptor.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat status {};
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
        throw FileOpenError(path);
    size_ = static_cast<std::size_t>(status.st_size);
    if (size_ == 0) {
        // Nothing to map, or a file whose size says nothing (/proc): read.
        if (!ReadToEnd(file.get(), read_))
            throw FileOpenError(path);
        data_ = read_.data();
        size_ = read_.size();
        return;
    }
    // Pages come in as they are first read, many at a time, so that a
    // program that lets go of what it has read never holds the whole file.
    void* mapping = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, file.get(), 0);
    if (mapping == MAP_FAILED)
        throw FileOpenError(path);
    mapping_ = mapping;
    data_ = static_cast<const char*>(mapping);
}

void MappedFile::LetGoBefore(std::size_t end) const {
    const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t whole = std::min(end, size_) / page * page;
    // The pages are only read, so the file holds all they held; advice the
    // system does not take changes nothing.
    if (mapping_ && whole > 0)
        ::madvise(mapping_, whole, MADV_DONTNEED);
}

void MappedFile::BringIn(std::size_t start, std::size_t size) const {
#ifdef MADV_POPULATE_READ
    const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t first = std::min(start, size_) / page * page;
    const std::size_t end = std::min(size_, start + size);
    // Advice an older system does not know changes nothing.
    if (mapping_ && end > first)
        ::madvise(static_cast<char*>(mapping_) + first, end - first, MADV_POPULATE_READ);
#else
    (void)start;
    (void)size;
#endif
}

MappedFile::~MappedFile() {
    if (mapping_)
        ::munmap(mapping_, size_);
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : data_(other.data_)
    , size_(other.size_)
    , mapping_(other.mapping_)
    , read_(std::move(other.read_)) {
    if (!mapping_)
        data_ = read_.data(); // a short string moves its bytes
    other.data_ = nullptr;
    other.size_ = 0;
    other.mapping_ = nullptr;
}

// Large buffers ----------------------------------------------------------------

void ReserveLarge(std::string& buffer, std::size_t size) {
    // Below a few huge pages the advice would cost more than it saves.
    if (size < 4 * HugePage) {
        buffer.reserve(size);
        return;
    }
    // One huge page more than asked, so that the part that is filled ends
    // before the last huge-page boundary inside the room.
    buffer.reserve(size + HugePage);
#ifdef MADV_HUGEPAGE
    const auto start = reinterpret_cast<std::uintptr_t>(buffer.data());
    const std::uintptr_t end = start + buffer.capacity();
    const std::uintptr_t first = (start + HugePage - 1) & ~(HugePage - 1);
    const std::uintptr_t last = end & ~(HugePage - 1);
    if (last <= first)
        return;
    // Advice the system does not take changes nothing.
    ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#ifdef MADV_POPULATE_WRITE
    // The small pages before the first boundary, in one step.
    const std::uintptr_t page = start & ~std::uintptr_t{4095};
    if (first > page)
        ::madvise(reinterpret_cast<void*>(page), first - page, MADV_POPULATE_WRITE);
#endif
#endif
}

} // namespace weapondata
