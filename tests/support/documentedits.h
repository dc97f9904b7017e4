#pragma once

// Edits of a loaded weapon document as a user makes them in the editor, for
// the tests of what follows the document's announcements: each named, so
// that a failure says after which edit the follower went wrong.

#include "weapondocument.h"
#include "weaponlines.h"

#include <functional>
#include <string>
#include <vector>

namespace testsupport {

struct DocumentEdit {
    const char* name;
    std::function<void(weapondata::WeaponDocument&)> apply;
};

// A table that loads but has something to find in it: a Flags value and a
// fire type that are not of their kinds, an identifier that Add and Rename
// would refuse, and when repeated, an identifier three times (once in
// another case).
inline std::string FollowedTableText(bool repeated) {
    using weapondata::Damage;
    using weapondata::FireType;
    using weapondata::Flags;
    return "# followed\r\n" +
           FileOf({Weapon("AK47"), Weapon("KNIFE", {{Flags, "12x"}}),
                   Weapon(repeated ? "ak47" : "M4"), Weapon("BOW", {{FireType, "LASER"}}),
                   Weapon(repeated ? "AK47" : "RIFLE", {{Damage, "30"}}), Weapon("SHOTGUN-2"),
                   Weapon("PISTOL")}) +
           "ENDWEAPONDATA\r\n";
}

// Every kind of change a document announces: field edits, a step of many
// fields, renames, add, duplicate, delete, undo and redo, and loads of the
// table at path and of the other one, which repeats an identifier where the
// first does not or the other way round.
inline std::vector<DocumentEdit> FollowedEdits(const std::string& path,
                                               const std::string& otherPath) {
    using namespace weapondata;
    return {
        {"a Damage typed", [](WeaponDocument& d) { d.SetField(1, Damage, std::string("40")); }},
        {"the same field again", [](WeaponDocument& d) { d.SetField(1, Damage, std::string("41")); }},
        {"Flags mended", [](WeaponDocument& d) { d.SetField(1, Flags, std::string("12")); }},
        {"a fire type made bad",
         [](WeaponDocument& d) { d.SetField(6, FireType, std::string("PHASER")); }},
        {"the first AK47's Range",
         [](WeaponDocument& d) { d.SetField(0, Range, std::string("2.0")); }},
        {"many fields in one step",
         [](WeaponDocument& d) {
             const FieldAssignment step[] = {{0, Speed, std::string("1.5")},
                                             {3, Speed, std::string("2.5")},
                                             {6, Speed, std::string("3.5")}};
             d.SetFields(step);
         }},
        {"a repeat renamed away", [](WeaponDocument& d) { d.RenameWeapon(2, "M16"); }},
        {"added", [](WeaponDocument& d) { d.AddWeapon("SNIPER"); }},
        {"duplicated", [](WeaponDocument& d) { d.DuplicateWeapon(0, "AK74"); }},
        {"the first line deleted", [](WeaponDocument& d) { d.DeleteWeapon(0); }},
        {"undone", [](WeaponDocument& d) { d.Undo(); }},
        {"undone again", [](WeaponDocument& d) { d.Undo(); }},
        {"redone", [](WeaponDocument& d) { d.Redo(); }},
        {"a middle line deleted", [](WeaponDocument& d) { d.DeleteWeapon(3); }},
        {"everything undone",
         [](WeaponDocument& d) {
             while (d.CanUndo())
                 d.Undo();
         }},
        {"everything redone",
         [](WeaponDocument& d) {
             while (d.CanRedo())
                 d.Redo();
         }},
        {"the other table loaded", [otherPath](WeaponDocument& d) { d.Load(otherPath); }},
        {"renamed in the other table", [](WeaponDocument& d) { d.RenameWeapon(2, "CARBINE"); }},
        {"its Damage typed", [](WeaponDocument& d) { d.SetField(4, Damage, std::string("35")); }},
        {"its last line deleted", [](WeaponDocument& d) { d.DeleteWeapon(6); }},
        {"loaded again", [path](WeaponDocument& d) { d.Load(path); }},
        {"renamed after the load", [](WeaponDocument& d) { d.RenameWeapon(4, "SMG"); }},
    };
}

} // namespace testsupport
