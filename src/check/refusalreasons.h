#pragma once

// Why a file does not load, one sentence a line, as the editor's refusal box
// shows it: "Line 12: record has 23 fields, expected 22 (the line ends with a
// blank or tab)".

#include "filecheck.h"

#include <string>
#include <vector>

namespace weaponcheck {

// Each error of the check with its notes, in line order.
std::vector<std::string> RefusalReasons(const FileCheck& check);

} // namespace weaponcheck
