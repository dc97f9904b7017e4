/*
 * Writes content in binary and returns only once the bytes have been flushed from the C buffer and
 * synced to the device, throwing std::runtime_error when the file cannot be created or any step
 * fails.
 */
#include "syncfile.h"

#include <cstdio>
#include <stdexcept>

#if defined(_WIN32)
#include <io.h>
#define ARMORIST_FSYNC(fd) _commit(fd)
#define ARMORIST_FILENO(f) _fileno(f)
#else
#include <unistd.h>
#define ARMORIST_FSYNC(fd) fsync(fd)
#define ARMORIST_FILENO(f) fileno(f)
#endif

namespace bench {

void WriteAndSync(const std::string& path, std::string_view content) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        throw std::runtime_error("cannot create " + path);
    // The && chain stops at the first failing step, and the file is closed either way before the
    // throw.
    const bool written = std::fwrite(content.data(), 1, content.size(), file) == content.size() &&
                         std::fflush(file) == 0 && ARMORIST_FSYNC(ARMORIST_FILENO(file)) == 0;
    std::fclose(file);
    if (!written)
        throw std::runtime_error("cannot write " + path);
}

} // namespace bench
