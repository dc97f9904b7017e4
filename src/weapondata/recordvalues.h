#pragma once

// Building a record line from the 22 values that the editor shows. The line
// that comes out always has exactly 22 fields, so a saved file loads again.

#include "weaponrecord.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace weapondata {

// Value i is field i + 1.
using RecordValues = std::array<std::string, RecordFieldCount>;

// Makes every value but the identifier a single field: blanks and tabs are
// removed, and a value that is then empty takes the current line's field.
void SettleRecordValues(RecordValues& values, std::string_view currentLine);

// The values joined by single blanks.
std::string JoinRecordValues(const RecordValues& values);

// The Flags value for a set of flag bits: their sum in plain decimal, with
// bits outside the eleven flags dropped.
std::string FlagsText(std::uint32_t bits);

} // namespace weapondata
