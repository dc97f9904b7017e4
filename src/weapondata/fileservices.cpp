#include "fileservices.h"

#include "fileerrors.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

namespace weapondata {

namespace {

QString ToQtPath(const std::string& path) {
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

std::filesystem::path ToFsPath(const std::string& path) {
    return std::filesystem::path(path);
}

std::optional<std::filesystem::perms> PermissionsOf(const std::string& path) {
    std::error_code error;
    const auto status = std::filesystem::status(ToFsPath(path), error);
    if (error || !std::filesystem::exists(status))
        return std::nullopt;
    return status.permissions();
}

} // namespace

bool FileExists(const std::string& path) {
    const QFileInfo info(ToQtPath(path));
    return info.exists() && !info.isDir();
}

std::string ReadWholeFile(const std::string& path) {
    const QString qtPath = ToQtPath(path);
    // Only regular files: opening a pipe or a device could block or never end.
    QFile file(qtPath);
    if (!QFileInfo(qtPath).isFile() || file.isSequential() || !file.open(QIODevice::ReadOnly))
        throw FileOpenError(path);
    // Read straight into the string; the size is only a hint, the file may
    // change while it is read.
    std::string content;
    content.resize(static_cast<std::size_t>(std::max<qint64>(file.size(), 0)) + 1);
    qint64 filled = 0;
    while (true) {
        if (filled == static_cast<qint64>(content.size()))
            content.resize(content.size() + 65536);
        const qint64 read =
            file.read(content.data() + filled, static_cast<qint64>(content.size()) - filled);
        if (read < 0)
            throw FileOpenError(path);
        if (read == 0)
            break;
        filled += read;
    }
    content.resize(static_cast<std::size_t>(filled));
    return content;
}

void WriteWholeFile(const std::string& path, std::string_view content) {
    const std::optional<std::filesystem::perms> oldPermissions = PermissionsOf(path);
    QSaveFile file(ToQtPath(path));
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        throw FileWriteError(path);
    const auto size = static_cast<qint64>(content.size());
    if (file.write(content.data(), size) != size || !file.commit())
        throw FileWriteError(path); // QSaveFile removes its temporary file
    if (oldPermissions) {
        std::error_code ignored;
        std::filesystem::permissions(ToFsPath(path), *oldPermissions,
                                     std::filesystem::perm_options::replace, ignored);
    }
}

bool IsReadOnly(const std::string& path) {
    const auto permissions = PermissionsOf(path);
    return permissions &&
           (*permissions & std::filesystem::perms::owner_write) == std::filesystem::perms::none;
}

void SetNotReadOnly(const std::string& path) {
    if (!IsReadOnly(path))
        return;
    std::error_code ignored;
    std::filesystem::permissions(ToFsPath(path), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add, ignored);
}

} // namespace weapondata
