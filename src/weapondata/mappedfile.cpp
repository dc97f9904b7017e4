/*
 * Opens a regular file, maps its whole content read-only and keeps the mapping until the object is
 * destroyed, so Text reads straight from memory.
 */
#include "mappedfile.h"

#include "descriptor.h"
#include "fileerrors.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>

namespace weapondata {

MappedFile::MappedFile(const std::string& path) {
    // Non-blocking, so that opening a FIFO does not wait for a writer. The
    // mapping outlives the descriptor.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat status {};
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
        throw FileOpenError(path);
    size_ = static_cast<std::size_t>(status.st_size);
    // mmap refuses a length of 0, so a size of 0 leaves data_ null and Text empty.
    if (size_ == 0)
        return;
    int flags = MAP_PRIVATE;
#ifdef MAP_POPULATE
    // Faults every page in when the file is mapped instead of at its first read.
    flags |= MAP_POPULATE;
#endif
    void* mapping = ::mmap(nullptr, size_, PROT_READ, flags, file.get(), 0);
    if (mapping == MAP_FAILED)
        throw FileOpenError(path);
    mapping_ = mapping;
    data_ = static_cast<const char*>(mapping);
}

MappedFile::~MappedFile() {
    if (mapping_)
        ::munmap(mapping_, size_);
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : data_(other.data_)
    , size_(other.size_)
    , mapping_(other.mapping_) {
    // Emptied so that other's destructor does not unmap the mapping now held here.
    other.data_ = nullptr;
    other.size_ = 0;
    other.mapping_ = nullptr;
}

} // namespace weapondata
