#pragma once

// The keys that press the window's buttons. A key does what a click on its
// button does, from anywhere in the window, and nothing while the button is
// disabled; a page's key also puts the focus in the page's first control.

#include "kit/commandtable.h"

#include <QKeySequence>
#include <array>

struct ButtonShortcut {
    const char* button; // the button's object name
    QKeyCombination keys;
    // A file command, whose key works in the windows beside this one too.
    bool fileCommand = false;
};

// In the order the help lists them. Ctrl+Insert and Ctrl+Delete stay with the
// edit boxes, which copy and delete a word with them.
inline constexpr std::array<ButtonShortcut, 15> ButtonShortcuts{{
    {"sbNew", Qt::CTRL | Qt::Key_N, true},
    {"sbLoad", Qt::CTRL | Qt::Key_O, true},
    {"sbSave", Qt::CTRL | Qt::Key_S, true},
    {"sbSaveAs", Qt::CTRL | Qt::SHIFT | Qt::Key_S, true},
    {"sbClose", Qt::CTRL | Qt::Key_W, true},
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

// The commands that have no button, in the order the help lists them.
enum class WindowCommand { ShowChanges, Duplicate, Undo, Redo, AllWeapons };

inline constexpr std::array<Command<WindowCommand>, 5> WindowCommands{{
    {WindowCommand::ShowChanges, "Show Changes", nullptr, QKeyCombination(Qt::Key_F7)},
    {WindowCommand::Duplicate, "Duplicate", nullptr, Qt::CTRL | Qt::Key_D},
    {WindowCommand::Undo, "Undo", nullptr, Qt::CTRL | Qt::Key_Z},
    {WindowCommand::Redo, "Redo", nullptr, Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y},
    {WindowCommand::AllWeapons, "All Weapons", nullptr, Qt::CTRL | Qt::Key_T},
}};
