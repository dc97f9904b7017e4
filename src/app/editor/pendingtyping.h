#pragma once

// Typing that a window holds and the table does not have yet: a value typed
// into a box and not yet left, a grid cell being edited. The editor writes
// every window's typing before any command runs, through this.

#include <QString>

class PendingTyping {
public:
    // Writes the typing into the table, if there is any. False when it is
    // no value of its field and stays where it is, marked, unwritten; the
    // text says why.
    virtual bool WriteTyping(QString& refusal) = 0;
    // Shows the refused typing: its window in front, the focus on it.
    virtual void ShowRefusedTyping() = 0;

protected:
    ~PendingTyping() = default;
};
