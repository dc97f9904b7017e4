#pragma once

// The commands of the grid of all weapons: their keys, their entries in the
// cells' menu and their help lines, in the order the help lists them.

#include "kit/commandtable.h"

#include <array>

enum class GridCommand {
    Filter,
    SortByColumn,
    Copy,
    Paste,
    SetTo,
    ScaleBy,
    Add,
    Undo,
    Redo,
    Chart,
    MainWindow,
    Help,
};

inline constexpr std::array<Command<GridCommand>, 12> GridCommands{{
    {GridCommand::Filter, "Filter", nullptr, Qt::CTRL | Qt::Key_F},
    {GridCommand::SortByColumn, "Sort by This Column", "S&ort by This Column",
     Qt::CTRL | Qt::Key_R},
    {GridCommand::Copy, "Copy", "&Copy", Qt::CTRL | Qt::Key_C},
    {GridCommand::Paste, "Paste", "&Paste", Qt::CTRL | Qt::Key_V},
    {GridCommand::SetTo, "Set to", "&Set to...", Qt::CTRL | Qt::Key_E},
    {GridCommand::ScaleBy, "Scale by", "Sc&ale by...", Qt::CTRL | Qt::Key_M},
    {GridCommand::Add, "Add", "A&dd...", Qt::CTRL | Qt::SHIFT | Qt::Key_A},
    {GridCommand::Undo, "Undo", "&Undo", Qt::CTRL | Qt::Key_Z},
    {GridCommand::Redo, "Redo", "&Redo", Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y},
    {GridCommand::Chart, "Chart", nullptr, Qt::CTRL | Qt::Key_G},
    {GridCommand::MainWindow, "Main Window", nullptr, Qt::CTRL | Qt::Key_T},
    {GridCommand::Help, "Help", nullptr, QKeyCombination(Qt::Key_F1)},
}};
