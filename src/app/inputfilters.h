#pragma once

// What the filtered edit boxes accept. A filter that refuses a character
// drops it silently.

#include "weaponrecord.h"

#include <QString>

class QKeyEvent;

enum class FieldKind {
    Decimal, // digits, "." and "-", with "-" kept only in front
    Integer, // digits
    Name,    // digits, letters A to Z and a to z, "_"
};

// The filter of the box that edits a field holding such a value; only the
// decimal, integer and name fields have boxes.
FieldKind FilterKindOf(weapondata::FieldValue value);

constexpr int Backspace = 8;

// Whether a box of this kind takes the character. Backspace passes every
// filter; every other control character and every code above 127 is refused.
bool AcceptsCharacter(FieldKind kind, int code);

// The character a key press types, as the box would receive it: -1 for keys
// that type nothing (arrows, Home, End, Delete, Tab). Control with a letter
// is that letter's control code (Control+V is 22) on every platform.
int TypedCharacter(const QKeyEvent& event);

// The text with every "-" after its first character removed.
QString KeepLeadingMinusOnly(const QString& text);
