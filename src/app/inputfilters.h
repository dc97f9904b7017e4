#pragma once

// What the filtered edit boxes accept. A filter that refuses a character
// drops it silently.

#include "weaponrecord.h"

#include <QString>

class QKeyEvent;

constexpr int Backspace = 8;

// Whether a box for a value of this kind (decimal, integer or name) takes the
// character. Backspace passes every filter; every other control character and
// every code above 127 is refused.
bool AcceptsCharacter(weapondata::ValueKind kind, int code);

// The character a key press types, as the box would receive it: -1 for keys
// that type nothing (arrows, Home, End, Delete, Tab). Control with a letter
// is that letter's control code (Control+V is 22) on every platform.
int TypedCharacter(const QKeyEvent& event);

// The text with every "-" after its first character removed.
QString KeepLeadingMinusOnly(const QString& text);
