#pragma once

// Crossing between the bytes of a weapon file and Qt's strings. Latin-1 maps
// all 256 byte values one to one, so whatever a file holds shows in a widget
// and comes back unchanged. Paths use the file system's own encoding.

#include <QFile>
#include <QString>
#include <limits>
#include <string>
#include <string_view>

// The length limit of an edit box that must show any field whole: Qt's
// default would cut a text at 32,767 characters.
constexpr int NoTextLimit = std::numeric_limits<int>::max();

inline QString FromBytes(std::string_view bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

inline std::string ToBytes(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

inline QString FromPath(std::string_view path) {
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

inline std::string ToPath(const QString& path) {
    const QByteArray bytes = QFile::encodeName(path);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}
