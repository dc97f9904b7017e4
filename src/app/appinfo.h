#pragma once

// Names the program shows of itself.

#include <QString>

// The application title: the task bar entry and the title of the box for
// failures that no command handles.
inline const QString ApplicationTitle = QStringLiteral("Armorist");

// The window caption when no file is named; a file name follows after " - ".
inline const QString WindowCaption = QStringLiteral("Armorist v0.9");
