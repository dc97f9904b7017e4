#pragma once

// The text of the Help box.

#include <QString>
#include <vector>

// A key of the window and what it does, as the help lists it.
struct KeyHelp {
    QString keys;    // "Ctrl+S"
    QString command; // "Save File"
};

// The help of the main window, with the keys it has and those of Resolve
// Conflicts.
QString HelpText(const std::vector<KeyHelp>& windowKeys, const std::vector<KeyHelp>& resolveKeys);

// The help of the window of all weapons, with the keys it has.
QString GridHelpText(const std::vector<KeyHelp>& gridKeys);
