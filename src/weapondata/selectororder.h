#pragma once

// The order of the weapon selector: alphabetical without regard to case.

#include <string_view>
#include <vector>

namespace weapondata {

class LineList;

// The indexes of the record lines in the order the selector lists their
// identifiers. Letters are compared without regard to case (A to Z and the
// Latin-1 letters); identifiers that differ only in case keep a fixed order,
// capitals first; equal identifiers keep the file's order.
std::vector<int> SelectorOrder(const LineList& lines);

// Whether line a's identifier comes before line b's in that order.
bool SelectorLess(std::string_view identifierA, int indexA, std::string_view identifierB,
                  int indexB);

} // namespace weapondata
