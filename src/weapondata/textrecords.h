#pragma once

// The record lines of a weapon file's whole text, as views into the text, for
// programs that read a large file once and keep no line list.

#include "weaponfile.h"

#include <optional>
#include <string_view>
#include <vector>

namespace weapondata {

// The record lines in file order, as WeaponDocument::Load keeps them; nothing
// when the editor would not load the text. The views live as long as text.
std::optional<std::vector<std::string_view>> LoadableRecords(std::string_view text);

// A record line with the number of the line it stands on.
using NumberedRecord = NumberedLine;

// LoadableRecords with each record's line number.
std::optional<std::vector<NumberedRecord>> LoadableNumberedRecords(std::string_view text);

} // namespace weapondata
