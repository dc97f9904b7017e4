#pragma once

// The weapon every window shows: a line of the open document, kept on its
// weapon across edits, undo and redo. Windows choose it here and follow it;
// a weapon is always addressed by its line, so a table that holds an
// identifier twice shows and edits each of the two lines.

#include "documentchange.h"
#include "listeners.h"

#include <functional>
#include <span>

namespace weapondata {

// Where a line stands after the changes: its index moved by the lines
// inserted and removed before it; -1 when it was removed, or was -1.
int LineAfter(int line, std::span<const LineChange> changes);

class WeaponDocument;

class CurrentWeapon {
public:
    // Follows the document from now on. Made before the views that follow
    // the document, it is told of every change before them, so that a view
    // finds the current line already moved when it is told.
    explicit CurrentWeapon(WeaponDocument& document);
    ~CurrentWeapon();

    CurrentWeapon(const CurrentWeapon&) = delete;
    CurrentWeapon& operator=(const CurrentWeapon&) = delete;

    // The index of the current line; -1 without weapons.
    int Line() const { return line_; }

    // Makes the line current and tells every listener but the one that
    // chose it (by its id; 0 tells all). A line outside the document, or the
    // current one, changes nothing.
    void Choose(int line, int chosenBy = 0);

    // Told after a choice, with the new line. A change of the document that
    // moves or replaces the current line is not a choice: the views follow
    // the document and then read Line().
    int AddListener(std::function<void(int line)> listener);
    void RemoveListener(int id);

    // The weapon the editor shows first: the first in the selector's order
    // (alphabetical without regard to case, the file's order among equals);
    // -1 without weapons.
    static int FirstInSelectorOrder(const WeaponDocument& document);

private:
    void Follow(const DocumentChange& change);

    WeaponDocument& document_;
    int listener_ = 0;
    int line_ = -1;
    Listeners<int> listeners_;
};

} // namespace weapondata
