#pragma once

// Names the program shows of itself, as Qt strings.

#include "programinfo.h"

#include <QString>

inline QString FromProgramInfo(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The application title: the task bar entry and the title of the box for
// failures that no command handles.
inline const QString ApplicationTitle = FromProgramInfo(programinfo::Name);

// The window caption when no file is named; a file name follows after " - ".
inline const QString WindowCaption = FromProgramInfo(programinfo::NameAndVersion);

// The name an untitled table goes by in the caption and the questions.
inline const QString UntitledFileName = QStringLiteral("Untitled.dat");
