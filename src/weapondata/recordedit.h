#pragma once

// The write-back of a shown weapon: its record line rebuilt from what the
// window's controls hold. A field changes only where the user changed its
// control since the weapon was shown, so a weapon that was only looked at is
// saved as it was read.

#include "weaponrecord.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace weapondata {

// A new value for one field, as a control gives it: text typed for the field
// (any field, as an edit box or a grid cell holds it), the index of a fire
// type choice, or the eleven flag bits of the flag boxes.
struct FireTypeChosen {
    int index = -1;
};
struct FlagBoxes {
    std::uint32_t bits = 0;
};
using FieldValue = std::variant<std::string, FireTypeChosen, FlagBoxes>;

// The text a field takes from a control's value, given the text it has:
// - typed text equal to the field's keeps it byte for byte; any other loses
//   its blanks, tabs and control characters (they would split the line or
//   its field), and a text left empty keeps the field's;
// - a fire type choice keeps the keyword while the choice is the one the
//   keyword shows as; another choice (or none) writes that choice's keyword;
// - flag boxes give the eleven bits and the field's value every other bit,
//   written in plain decimal as a signed 32-bit number; when the field cannot
//   be read, the boxes as they stand.
std::string EditedField(std::string_view fieldText, const FieldValue& value);

// What the controls hold for the weapon they show.
struct RecordEdit {
    // The selected identifier: the line's field 1 after the write-back.
    std::string identifier;
    // By field number - 1: the text of each text field's edit box. The
    // entries of the identifier, fire type and Flags are not used.
    std::array<std::string, RecordFieldCount> texts;
    // The index of the fire type choice shown; -1 for none.
    int fireType = -1;
    // The eleven flag bits of the boxes, when a box differs from the state it
    // had when the weapon was shown.
    std::optional<std::uint32_t> flagBits;
};

// The line with the edit applied, 22 fields joined by single blanks: field 1
// is the edit's identifier, every other field EditedField of its control's
// value; Flags keeps its text unless a box changed.
std::string RebuildRecord(std::string_view line, const RecordEdit& edit);

// The line with one field's value applied by EditedField, 22 fields joined by
// single blanks.
std::string WithField(std::string_view line, Field field, const FieldValue& value);

// The flag bits a Flags text stands for (all 32); nothing when it is not an
// integer the editor reads.
std::optional<std::uint32_t> FlagsValueOf(std::string_view flags);

} // namespace weapondata
