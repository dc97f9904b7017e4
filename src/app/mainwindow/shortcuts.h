#pragma once

// The keys that press the window's buttons. A key does what a click on its
// button does, from anywhere in the window, and nothing while the button is
// disabled; a page's key also puts the focus in the page's first control.

#include <QKeySequence>
#include <array>

struct ButtonShortcut {
    const char* button; // the button's object name
    QKeyCombination keys;
};

// In the order the help lists them. Ctrl+Insert and Ctrl+Delete stay with the
// edit boxes, which copy and delete a word with them.
inline constexpr std::array<ButtonShortcut, 15> ButtonShortcuts{{
    {"sbNew", Qt::CTRL | Qt::Key_N},
    {"sbLoad", Qt::CTRL | Qt::Key_O},
    {"sbSave", Qt::CTRL | Qt::Key_S},
    {"sbSaveAs", Qt::CTRL | Qt::SHIFT | Qt::Key_S},
    {"sbClose", Qt::CTRL | Qt::Key_W},
    {"sbHelp", QKeyCombination(Qt::Key_F1)},
    {"sbCheckErrors", Qt::CTRL | Qt::Key_E},
    {"sbMain", Qt::ALT | Qt::Key_1},
    {"sbGeneral", Qt::ALT | Qt::Key_2},
    {"sbFiring", Qt::ALT | Qt::Key_3},
    {"sbAnimation", Qt::ALT | Qt::Key_4},
    {"sbFlags", Qt::ALT | Qt::Key_5},
    {"sbAdd", Qt::CTRL | Qt::SHIFT | Qt::Key_N},
    {"sbRename", QKeyCombination(Qt::Key_F2)},
    {"sbDelete", Qt::CTRL | Qt::SHIFT | Qt::Key_Delete},
}};

// The keys of commands that have no button, in the order the help lists
// them. The first key of a command is the one its help names first.
struct CommandShortcut {
    const char* command; // as the help names it
    QKeyCombination keys;
};

inline constexpr std::array<CommandShortcut, 6> CommandShortcuts{{
    {"Show Changes", QKeyCombination(Qt::Key_F7)},
    {"Duplicate", Qt::CTRL | Qt::Key_D},
    {"Undo", Qt::CTRL | Qt::Key_Z},
    {"Redo", Qt::CTRL | Qt::SHIFT | Qt::Key_Z},
    {"Redo", Qt::CTRL | Qt::Key_Y},
    {"All Weapons", Qt::CTRL | Qt::Key_T},
}};
