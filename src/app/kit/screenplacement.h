#pragma once

// Where a window goes, and how large it may be, so that all of it can be seen.

#include <QMargins>
#include <QPoint>
#include <QRect>

class QWidget;

// The top left corner that keeps the window at its place when it fits on the
// screen's available area, and otherwise moves it just enough to be wholly
// visible; a window larger than the area keeps its top left corner on it.
QPoint WhollyVisiblePlace(const QRect& window, const QRect& available);

// The frame that the window system draws around a window. It is known once
// the window has been shown; before that, the style's title bar and a thin
// border stand for it.
QMargins WindowFrame(const QWidget& window);

// The part of the screen's available area that the contents of a window can
// take with its frame still wholly visible.
QRect RoomForContents(const QWidget& window);

// Moves a window, frame and all, to the middle of its screen's available area.
void CentreOnScreen(QWidget& window);
