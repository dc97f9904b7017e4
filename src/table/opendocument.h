#pragma once

// What the OpenDocument spreadsheet bridge writes and reads: the names of
// the format's namespaces and entries, and which fields become number cells.

#include "weaponrecord.h"

#include <string_view>

namespace weapontable {

constexpr std::string_view OpenDocumentMimeType = "application/vnd.oasis.opendocument.spreadsheet";
constexpr std::string_view OpenDocumentVersion = "1.3";
// The sheet's name.
constexpr std::string_view SheetName = "Weapons";

namespace odf {
constexpr std::string_view Office = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr std::string_view Style = "urn:oasis:names:tc:opendocument:xmlns:style:1.0";
constexpr std::string_view Text = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
constexpr std::string_view Table = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
constexpr std::string_view Number = "urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0";
constexpr std::string_view Fo = "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0";
constexpr std::string_view Config = "urn:oasis:names:tc:opendocument:xmlns:config:1.0";
constexpr std::string_view Manifest = "urn:oasis:names:tc:opendocument:xmlns:manifest:1.0";
// LibreOffice's extension, which names an error value's cell.
constexpr std::string_view Calcext =
    "urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0";
} // namespace odf

// Fields of these kinds are numbers: their cells are number cells where the
// text allows.
constexpr bool IsNumberKind(weapondata::ValueKind kind) {
    return kind == weapondata::ValueKind::Decimal || kind == weapondata::ValueKind::Integer ||
           kind == weapondata::ValueKind::Flags;
}

} // namespace weapontable
