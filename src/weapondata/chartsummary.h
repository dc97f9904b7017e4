#pragma once

// What a bar chart of a column draws when it has more weapons than pixel
// columns: the weapons split, in their order, into as many runs of
// neighbours as there are columns, each run drawn as its weapon farthest
// from zero. So the highs and lows a balance looks for stay in sight, and
// every bar drawn is a weapon that a click can choose.

#include <cstddef>
#include <span>
#include <vector>

namespace weapondata {

// The indexes of the values drawn, in order: all of them when they fit the
// columns, else one per column, the one of largest magnitude of its run
// (the first of equals). No columns draw nothing.
std::vector<std::size_t> SummarisedBars(std::span<const double> values, std::size_t columns);

} // namespace weapondata
