/*
 * Picks one index per pixel column: the value of largest magnitude in each run of neighbours.
 */
#include "chartsummary.h"

#include <cmath>

namespace weapondata {

std::vector<std::size_t> SummarisedBars(std::span<const double> values, std::size_t columns) {
    std::vector<std::size_t> drawn;
    if (columns == 0)
        return drawn;
    const std::size_t count = values.size();
    const std::size_t bars = count < columns ? count : columns;
    drawn.reserve(bars);
    for (std::size_t bar = 0; bar < bars; ++bar) {
        // The run of this column: [count * bar / bars, count * (bar + 1) / bars).
        const std::size_t first = count * bar / bars;
        const std::size_t end = count * (bar + 1) / bars;
        std::size_t farthest = first;
        for (std::size_t at = first + 1; at < end; ++at) {
            // Strictly greater keeps the first of equal magnitudes.
            if (std::fabs(values[at]) > std::fabs(values[farthest]))
                farthest = at;
        }
        drawn.push_back(farthest);
    }
    return drawn;
}

} // namespace weapondata
