#pragma once

// Check Errors: what may be wrong in the open table, weapon by weapon, kept
// up to date as the table changes; each change checks only the lines it
// changed again.

#include "lists/weaponrowswindow.h"
#include "tablefindings.h"

namespace weapondata {
class WeaponDocument;
struct DocumentChange;
} // namespace weapondata

class CheckErrorsWindow : public WeaponRowsWindow {
    Q_OBJECT

public:
    CheckErrorsWindow(weapondata::WeaponDocument& document, QWidget* parent);

private:
    void Follow(const weapondata::DocumentChange& change);

    weapondata::WeaponDocument& document_;
    weaponcheck::TableFindings findings_;
};
