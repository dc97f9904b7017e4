#pragma once

// A loaded weapon table as an OpenDocument spreadsheet (.ods): one sheet of a
// header row of the 22 field names and one row per record in file order.
// Identifiers, fire types and names are text cells; a number field is a
// number cell whose format shows exactly the field's decimals, so the
// spreadsheet sorts and computes it as a number and gives it back as it was.

#include "filecheck.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace weapontable {

// records: record lines of 22 fields each, as WeaponDocument::Load leaves
// them. The bytes of the .ods file.
std::string ExportOpenDocument(std::span<const std::string_view> records);

// A warning for every field of a record line that the spreadsheet file does
// not carry as a number cell should, or at all, naming the field's cell: a
// number field whose text a number cell would not give back as it is (it
// stays a text cell, and sorts as text), and a field holding a control
// character, which an XML file cannot hold. text: the whole table as read,
// so that the findings name their lines.
std::vector<weaponcheck::Finding> FindOpenDocumentLosses(std::string_view text);

} // namespace weapontable
