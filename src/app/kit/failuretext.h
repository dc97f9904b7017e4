#pragma once

// The text of the box for failures that no command handles.

#include <QString>
#include <exception>

// The failure's message, with a full stop added when its last character sorts
// after ".". File failures carry a path in the file system's encoding, the
// others bytes of the weapon file.
QString FailureBoxText(const std::exception& failure);
