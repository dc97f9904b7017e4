#pragma once

// What the filtered edit boxes accept. A filter that refuses a character
// drops it silently.

#include "weaponrecord.h"

#include <QString>

class QKeyEvent;
class QLineEdit;

constexpr int Backspace = 8;

// Whether a box for a value of this kind (decimal, integer or name) takes the
// character. Backspace passes every filter; every other control character and
// every code above 127 is refused.
bool AcceptsCharacter(weapondata::ValueKind kind, int code);

// The character a key press types, as the box would receive it: -1 for keys
// that type nothing (arrows, Home, End, Delete, Tab). Control with a letter
// is that letter's control code (Control+V is 22) on every platform.
int TypedCharacter(const QKeyEvent& event);

// What a decimal box keeps of a text put in at a place of its text: every
// "-" of the insertion is dropped, but one that becomes the first character
// of a text that does not start with "-" already. The "-" signs the box
// holds stay where they are (an exponent's, as in 1e-3). remaining: the box's
// text without the part the insertion replaces; at: where the insertion goes.
QString KeptMinusSigns(const QString& inserted, const QString& remaining, int at);

// KeptMinusSigns for text put in at the box's caret, or over its selection.
QString KeptMinusSigns(const QLineEdit& box, const QString& inserted);

// The characters of a text that a box of this kind takes when they are typed
// one by one: pasted text passes the filter as typed text does. Backspace is
// not a character that can be pasted.
QString KeptCharacters(weapondata::ValueKind kind, const QString& text);

// The box's text with the inserted text in place of its selection, or at its
// caret when nothing is selected.
QString TextWithInsertion(const QLineEdit& box, const QString& inserted);

// What a key press in a record box does. The character filters see only the
// keys that type.
enum class BoxKeyAction {
    BoxEditing, // the box's own: caret moves, select all, copy, cut, deleting
    Paste,      // the clipboard's text, through the box's filters
    Undo,
    Redo,
    PutBack, // Escape: the value the weapon's line holds
    Drop,    // Alt or Meta with a character: types nothing
    Type,    // a character for the character filter
};

BoxKeyAction KeyActionOf(const QKeyEvent& event);
