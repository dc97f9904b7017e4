#pragma once

// The keys of the grid of all weapons, in the order the help lists them. The
// first key of a command is the one its help names first.

#include <QKeySequence>
#include <array>

struct GridShortcut {
    const char* command; // as the help and the cells' menu name it
    QKeyCombination keys;
};

inline constexpr std::array<GridShortcut, 13> GridShortcuts{{
    {"Filter", Qt::CTRL | Qt::Key_F},
    {"Sort by This Column", Qt::CTRL | Qt::Key_R},
    {"Copy", Qt::CTRL | Qt::Key_C},
    {"Paste", Qt::CTRL | Qt::Key_V},
    {"Set to", Qt::CTRL | Qt::Key_E},
    {"Scale by", Qt::CTRL | Qt::Key_M},
    {"Add", Qt::CTRL | Qt::SHIFT | Qt::Key_A},
    {"Undo", Qt::CTRL | Qt::Key_Z},
    {"Redo", Qt::CTRL | Qt::SHIFT | Qt::Key_Z},
    {"Redo", Qt::CTRL | Qt::Key_Y},
    {"Chart", Qt::CTRL | Qt::Key_G},
    {"Main Window", Qt::CTRL | Qt::Key_T},
    {"Help", QKeyCombination(Qt::Key_F1)},
}};
