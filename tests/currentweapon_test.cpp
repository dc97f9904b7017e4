// The current weapon: a line that stays on its weapon while lines come and
// go, and the first weapon in the selector's order when its own is gone.

#include "currentweapon.h"
#include "selectororder.h"
#include "weapondocument.h"

#include <functional>
#include <gtest/gtest.h>

using namespace weapondata;

namespace {

struct Case {
    const char* name;
    LineList lines;
    int chosen;
    std::function<void(WeaponDocument&)> edit;
    int current; // the line afterwards
};

TEST(CurrentWeapon, StaysOnItsWeaponAcrossEditsUndoAndRedo) {
    const std::vector<Case> table{
        {"a value of another line", {"B 1", "A 2", "C 3"}, 2,
         [](WeaponDocument& d) { d.SetField(0, Damage, std::string("5")); }, 2},
        {"a line added at the end", {"B 1", "A 2"}, 1,
         [](WeaponDocument& d) { d.AddWeapon("Z"); }, 1},
        {"a copy put under an earlier line", {"B 1", "A 2", "C 3"}, 2,
         [](WeaponDocument& d) { d.DuplicateWeapon(0, "D"); }, 3},
        {"an earlier line deleted", {"B 1", "A 2", "C 3"}, 2,
         [](WeaponDocument& d) { d.DeleteWeapon(0); }, 1},
        {"its own line deleted: the first in the selector's order", {"B 1", "C 2", "A 3"}, 1,
         [](WeaponDocument& d) { d.DeleteWeapon(1); }, 1},
        {"renamed", {"B 1", "A 2"}, 0, [](WeaponDocument& d) { d.RenameWeapon(0, "Z"); }, 0},
        {"a deletion undone", {"B 1", "A 2", "C 3"}, 2,
         [](WeaponDocument& d) {
             d.DeleteWeapon(0);
             d.Undo();
         },
         2},
        {"an added line undone while it was current", {"B 1", "A 2"}, 0,
         [](WeaponDocument& d) {
             d.AddWeapon("Z");
             d.Undo();
         },
         0},
        {"a copy under it made again", {"B 1", "A 2", "C 3"}, 2,
         [](WeaponDocument& d) {
             d.DuplicateWeapon(1, "D");
             d.Undo();
             d.Redo();
         },
         3},
        {"another table loaded: the first in the selector's order", {"B 1", "A 2"}, 0,
         [](WeaponDocument& d) { d.New(); }, -1},
    };
    for (const Case& c : table) {
        WeaponDocument document{LineList(c.lines)};
        CurrentWeapon current(document);
        current.Choose(c.chosen);
        c.edit(document);
        EXPECT_EQ(current.Line(), c.current) << c.name;
    }
}

TEST(CurrentWeapon, TellsAChoiceToEveryListenerButTheOneThatChose) {
    WeaponDocument document(LineList{"B 1", "A 2", "A 3"});
    CurrentWeapon current(document);
    EXPECT_EQ(current.Line(), 1) << "the first A in the selector's order";
    std::vector<int> first, second;
    const int firstId = current.AddListener([&](int line) { first.push_back(line); });
    current.AddListener([&](int line) { second.push_back(line); });
    current.Choose(2, firstId);
    current.Choose(2);  // already current: nothing told
    current.Choose(7);  // no such line
    current.Choose(0);
    EXPECT_EQ(first, std::vector<int>{0});
    EXPECT_EQ(second, (std::vector<int>{2, 0}));
    // A change of the document is no choice: the views follow the document.
    document.DeleteWeapon(0);
    EXPECT_EQ(second, (std::vector<int>{2, 0}));
    EXPECT_EQ(current.Line(), 0) << "the first A again";
}

TEST(SelectorOrder, IsAlphabeticalWithoutRegardToCaseAndKeepsEqualsInFileOrder) {
    const std::vector<std::pair<LineList, std::vector<int>>> table{
        {{"beta", "Alpha", "GAMMA", "alpha"}, {1, 3, 0, 2}},
        {{"b", "a", "_", "9", "Z"}, {3, 2, 1, 0, 4}},
        // Long common beginnings are told apart after the eighth byte too.
        {{"WEAPON_LONG_B", "weapon_long_a", "WEAPON_LONG"}, {2, 1, 0}},
        // Latin-1 letters fold as well; the multiplication sign is no letter.
        {{"\xE9lan", "\xC9LAN", "\xD7", "\xF7"}, {2, 1, 0, 3}},
        {{"A 3", "B 1", "A 2", "A 1"}, {0, 2, 3, 1}},
        {{}, {}},
    };
    for (const auto& [lines, expected] : table)
        EXPECT_EQ(SelectorOrder(lines), expected);
}

} // namespace
