#pragma once

// The record lines of a weapon file's whole text, as views into the text, for
// programs that read a large file once and keep no line list.

#include <optional>
#include <string_view>
#include <vector>

namespace weapondata {

// The record lines in file order, as WeaponDocument::Load keeps them; nothing
// when the editor would not load the text. The views live as long as text.
std::optional<std::vector<std::string_view>> LoadableRecords(std::string_view text);

} // namespace weapondata
