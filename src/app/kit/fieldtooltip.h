#pragma once

// The tool tip that names a field as the file holds it, for a modder who also
// edits the file by hand: "Field 7 of 22: Damage (whole number)". The record
// controls and the grid's column headers show it.

#include "weaponrecord.h"

#include <QString>

QString FieldToolTip(const weapondata::RecordField& field);
