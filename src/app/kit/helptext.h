#pragma once

// The text of the Help box.

#include <QString>
#include <vector>

// A key of the window and what it does, as the help lists it.
struct KeyHelp {
    QString keys;    // "Ctrl+S"
    QString command; // "Save File"
};

QString HelpText(const std::vector<KeyHelp>& windowKeys);

// The help of the window of all weapons, with the keys it has.
QString GridHelpText(const std::vector<KeyHelp>& gridKeys);
