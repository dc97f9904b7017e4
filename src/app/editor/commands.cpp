/*
 * Holds every command of the editor in one constexpr array and answers lookups into it. Each entry
 * gives, by position, the id, the place, the name, the menu text and up to two keys, then the tool
 * tip, help name, repeat and onList settings where they differ from their defaults. Commands hands
 * out the whole table in its order, CommandInfoOf searches it for one id, and OfferedIn says
 * whether a place's commands belong in a window. A plain letter such as O or T for Resolve
 * Conflicts does not clash with Ctrl+O or Ctrl+T, because the modifiers differ. Open Table takes
 * both Return and the keypad's Enter, which Qt reports as Key_Enter with the keypad modifier.
 */
#include "editor/commands.h"

#include <array>

namespace {

// Ctrl(Qt::Key_S) is Ctrl+S; the two helpers below add Shift, or leave the key with no modifier,
// as F1.
constexpr QKeyCombination Ctrl(Qt::Key key) {
    return Qt::CTRL | key;
}
constexpr QKeyCombination CtrlShift(Qt::Key key) {
    return Qt::CTRL | Qt::SHIFT | key;
}
constexpr QKeyCombination Alone(Qt::Key key) {
    return QKeyCombination(key);
}

using enum CommandId;
// Short names for the places, so each entry states its place in a word.
constexpr CommandPlace Every = CommandPlace::EveryWindow;
constexpr CommandPlace Main = CommandPlace::MainWindow;
constexpr CommandPlace Grid = CommandPlace::Grid;
constexpr CommandPlace Resolve = CommandPlace::Resolve;

// Ctrl+Insert and Ctrl+Delete stay with the boxes, which copy and delete a
// word with them; so do Ctrl+A, Ctrl+C, Ctrl+X and Ctrl+V in a box.
constexpr std::array CommandTable{
    CommandInfo{NewFile, Every, "New File", "&New File", Ctrl(Qt::Key_N)},
    CommandInfo{LoadFile, Every, "Load File", "&Load File...", Ctrl(Qt::Key_O)},
    CommandInfo{SaveFile, Every, "Save File", "&Save File", Ctrl(Qt::Key_S)},
    CommandInfo{SaveFileAs, Every, "Save File As..", "Save File &As...", CtrlShift(Qt::Key_S)},
    CommandInfo{CloseFile, Every, "Close File", "&Close File", Ctrl(Qt::Key_W)},
    CommandInfo{Quit, Every, "Quit", "&Quit", Ctrl(Qt::Key_Q)},
    CommandInfo{Help, Every, "Help", "&Help", Alone(Qt::Key_F1)},
    CommandInfo{CheckErrors, Every, "Check Errors", "Check &Errors", Ctrl(Qt::Key_E)},
    CommandInfo{ShowChanges, Every, "Show Changes", "Show C&hanges", Alone(Qt::Key_F7)},
    CommandInfo{AllWeapons, Every, "All Weapons", "All &Weapons", Ctrl(Qt::Key_T)},
    CommandInfo{Chart, Every, "Chart", "C&hart...", Ctrl(Qt::Key_G), NoKeys,
                "The shown weapons as bars or a scatter"},
    CommandInfo{Undo, Every, "Undo", "&Undo", Ctrl(Qt::Key_Z), NoKeys, nullptr, nullptr, true},
    CommandInfo{Redo, Every, "Redo", "&Redo", CtrlShift(Qt::Key_Z), Ctrl(Qt::Key_Y), nullptr,
                nullptr, true},

    CommandInfo{MainPage, Main, "Main", nullptr, Qt::ALT | Qt::Key_1, NoKeys, nullptr, "Main page"},
    CommandInfo{GeneralPage, Main, "General", nullptr, Qt::ALT | Qt::Key_2, NoKeys, nullptr,
                "General page"},
    CommandInfo{FiringPage, Main, "Firing", nullptr, Qt::ALT | Qt::Key_3, NoKeys, nullptr,
                "Firing page"},
    CommandInfo{AnimationPage, Main, "Animation", nullptr, Qt::ALT | Qt::Key_4, NoKeys, nullptr,
                "Animation page"},
    CommandInfo{FlagsPage, Main, "Flags", nullptr, Qt::ALT | Qt::Key_5, NoKeys, nullptr,
                "Flags page"},
    CommandInfo{AddWeapon, Main, "Add", "&Add...", CtrlShift(Qt::Key_N)},
    CommandInfo{RenameWeapon, Main, "Rename", "&Rename...", Alone(Qt::Key_F2)},
    CommandInfo{DeleteWeapon, Main, "Delete", "&Delete", CtrlShift(Qt::Key_Delete)},
    CommandInfo{DuplicateWeapon, Main, "Duplicate", "D&uplicate...", Ctrl(Qt::Key_D)},
    CommandInfo{About, Main, "About", "A&bout", NoKeys},

    CommandInfo{Filter, Grid, "Filter", nullptr, Ctrl(Qt::Key_F), NoKeys,
                "Shows only the weapons that pass every term"},
    CommandInfo{SortByColumn, Grid, "Sort by This Column", "S&ort by This Column", Ctrl(Qt::Key_R)},
    CommandInfo{CopyCells, Grid, "Copy", "&Copy", Ctrl(Qt::Key_C)},
    CommandInfo{PasteCells, Grid, "Paste", "&Paste", Ctrl(Qt::Key_V)},
    CommandInfo{SetCells, Grid, "Set to", "&Set to...", CtrlShift(Qt::Key_E)},
    CommandInfo{ScaleCells, Grid, "Scale by", "Sc&ale by...", Ctrl(Qt::Key_M)},
    CommandInfo{AddToCells, Grid, "Add", "A&dd...", CtrlShift(Qt::Key_A)},

    CommandInfo{TakeOurs, Resolve, "Ours", nullptr, Alone(Qt::Key_O), NoKeys, nullptr,
                "ours for the row", false, true},
    CommandInfo{TakeTheirs, Resolve, "Theirs", nullptr, Alone(Qt::Key_T), NoKeys, nullptr,
                "theirs for the row", false, true},
    CommandInfo{TakeBase, Resolve, "Base", nullptr, Alone(Qt::Key_B), NoKeys, nullptr,
                "the base for the row", false, true},
    CommandInfo{TakeAllOurs, Resolve, "All Ours", nullptr, CtrlShift(Qt::Key_O), NoKeys, nullptr,
                "ours for every row"},
    CommandInfo{TakeAllTheirs, Resolve, "All Theirs", nullptr, CtrlShift(Qt::Key_T), NoKeys,
                nullptr, "theirs for every row"},
    CommandInfo{OpenTable, Resolve, "Open Table", nullptr, Ctrl(Qt::Key_Return),
                QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Enter)},
};

} // namespace

// The array is static, so the span over it stays valid for the program's whole run; its order is
// the table's, which the help follows.
std::span<const CommandInfo> Commands() {
    return CommandTable;
}

const CommandInfo& CommandInfoOf(CommandId id) {
    // A search through the table in order; each id is given once.
    for (const CommandInfo& command : CommandTable) {
        if (command.id == id)
            return command;
    }
    // An id not found gets the first entry rather than a failure.
    return CommandTable.front();
}

// A command of every window is offered anywhere; any other only in a window of its own place:
// OfferedIn(Grid, MainWindow) is false, OfferedIn(EveryWindow, Resolve) true.
bool OfferedIn(CommandPlace command, CommandPlace window) {
    return command == CommandPlace::EveryWindow || command == window;
}
