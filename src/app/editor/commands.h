#pragma once

// Every command of the editor in one table: its name, its keys, the text of
// a menu entry, its tool tip and its help line are written here once, and
// the keys, the menus, the tool tips and the help are made from this table.

#include <QKeyCombination>
#include <span>

// Where a command is offered: in every window of the table, or in one.
enum class CommandPlace { EveryWindow, MainWindow, Grid, Resolve };

enum class CommandId {
    // Every window.
    NewFile,
    LoadFile,
    SaveFile,
    SaveFileAs,
    CloseFile,
    Quit,
    Help,
    CheckErrors,
    ShowChanges,
    AllWeapons,
    Chart,
    Undo,
    Redo,
    // The main window.
    MainPage,
    GeneralPage,
    FiringPage,
    AnimationPage,
    FlagsPage,
    AddWeapon,
    RenameWeapon,
    DeleteWeapon,
    DuplicateWeapon,
    About,
    // All Weapons.
    Filter,
    SortByColumn,
    CopyCells,
    PasteCells,
    SetCells,
    ScaleCells,
    AddToCells,
    // Resolve Conflicts.
    TakeOurs,
    TakeTheirs,
    TakeBase,
    TakeAllOurs,
    TakeAllTheirs,
    OpenTable,
};

inline constexpr QKeyCombination NoKeys = QKeyCombination(Qt::Key_unknown);

struct CommandInfo {
    CommandId id;
    CommandPlace place;
    const char* text;     // the command's name, as buttons and the help show it
    const char* menuText; // with its accelerator, for menus; nullptr where none offers it
    QKeyCombination keys = NoKeys;
    QKeyCombination otherKeys = NoKeys;
    // What the command does, for its tool tip, where its name does not say
    // it; nullptr for the name.
    const char* toolTip = nullptr;
    // The command in the help's list of keys, where that differs from its
    // name; nullptr for the name.
    const char* helpName = nullptr;
    // Held down, the key runs the command again (undo and redo).
    bool repeats = false;
    // The key works only where the focus is on the window's list, as a
    // letter typed there (O, T and B of Resolve Conflicts).
    bool onList = false;

    bool HasKeys() const { return keys.key() != Qt::Key_unknown; }
    bool HasOtherKeys() const { return otherKeys.key() != Qt::Key_unknown; }
};

// Every command, in the order the help lists them.
std::span<const CommandInfo> Commands();
const CommandInfo& CommandInfoOf(CommandId id);

// Whether a command of this place is offered in a window of that place.
bool OfferedIn(CommandPlace command, CommandPlace window);
