/*
 * Clamps a window's top left corner into the available area, one axis at a time.
 */
#include "screenplacement.h"

#include <algorithm>

QPoint WhollyVisiblePlace(const QRect& window, const QRect& available) {
    const auto fit = [](int start, int length, int areaStart, int areaLength) {
        const int latest = areaStart + areaLength - length;
        // For example, start 900, width 300 and area 0 to 1000 give 700.
        return std::max(areaStart, std::min(start, latest));
    };
    return {fit(window.x(), window.width(), available.x(), available.width()),
            fit(window.y(), window.height(), available.y(), available.height())};
}
