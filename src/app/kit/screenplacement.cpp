/*
 * Places windows on screen. WhollyVisiblePlace clamps a rectangle into an area, WindowFrame gives
 * or estimates the frame, and RoomForContents and CentreOnScreen take that frame off or add it
 * around the screen's available area.
 */
#include "kit/screenplacement.h"

#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>
#include <algorithm>

QPoint WhollyVisiblePlace(const QRect& window, const QRect& available) {
    const auto fit = [](int start, int length, int areaStart, int areaLength) {
        const int latest = areaStart + areaLength - length;
        // The min is applied before the max, so a window longer than the area keeps its start on
        // the area. A window at x=900 with width 300 in an area 0..1000 gets latest 700, so x=700;
        // one 1200 wide gets latest -200, so x=0.
        return std::max(areaStart, std::min(start, latest));
    };
    return {fit(window.x(), window.width(), available.x(), available.width()),
            fit(window.y(), window.height(), available.y(), available.height())};
}

QMargins WindowFrame(const QWidget& window) {
    if (const QWindow* handle = window.windowHandle()) {
        const QMargins known = handle->frameMargins();
        if (!known.isNull())
            return known;
    }
    const int border = 4;
    return {border, window.style()->pixelMetric(QStyle::PM_TitleBarHeight) + border, border,
            border};
}

QRect RoomForContents(const QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen)
        return {};
    return screen->availableGeometry() - WindowFrame(window);
}

void CentreOnScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    // A window's place is that of its frame.
    const QRect available = screen->availableGeometry();
    QRect framed = QRect(QPoint(), window.size()).marginsAdded(WindowFrame(window));
    framed.moveCenter(available.center());
    window.move(WhollyVisiblePlace(framed, available));
}
