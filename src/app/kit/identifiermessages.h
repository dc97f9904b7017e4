#pragma once

// Why an identifier typed for a weapon was refused, as Add, Duplicate, Rename
// and the grid's identifier column tell it.

#include <QString>
#include <string>

// The identifier rule refuses the text (as stored: a to z as capitals); the
// rule in plain words under it.
QString IdentifierRefusal(const QString& converted);

// Another weapon has the identifier.
QString IdentifierInUse(const std::string& identifier);
