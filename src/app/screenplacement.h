#pragma once

// Where a window goes so that all of it can be seen.

#include <QPoint>
#include <QRect>

// The top left corner that keeps the window at its place when it fits on the
// screen's available area, and otherwise moves it just enough to be wholly
// visible; a window larger than the area keeps its top left corner on it.
QPoint WhollyVisiblePlace(const QRect& window, const QRect& available);
