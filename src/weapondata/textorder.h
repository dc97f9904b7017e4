#pragma once

// The alphabetical order of texts without regard to case (casefolding.h), in
// which the weapon selector lists identifiers and the grid sorts texts.

#include "casefolding.h"

#include <string_view>

namespace weapondata {

// Whether a comes before b with letters compared without regard to case.
bool FoldedLess(std::string_view a, std::string_view b);

// The order itself: without regard to case, and texts that differ only in
// case in a fixed order, capitals first.
bool TextOrderLess(std::string_view a, std::string_view b);

} // namespace weapondata
