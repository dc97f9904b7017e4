#pragma once

// A fresh folder for one test, removed with everything in it afterwards, and
// the bytes of files in it.

#include <QFile>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

namespace testsupport {

class TempDir {
public:
    TempDir()
        : path_(QFile::encodeName(dir_.path()).toStdString()) {
        // Qt cannot remove a name that is not valid in the file system's
        // encoding; the files' own bytes can.
        dir_.setAutoRemove(false);
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string File(std::string_view name) const { return (path_ / name).string(); }

private:
    QTemporaryDir dir_{QDir::tempPath() + QStringLiteral("/armorist-test-XXXXXX")};
    std::filesystem::path path_;
};

inline void WriteBytes(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string Fixture(std::string_view name) {
    return std::string(ARMORIST_FIXTURES_DIR) + "/" + std::string(name);
}

} // namespace testsupport
