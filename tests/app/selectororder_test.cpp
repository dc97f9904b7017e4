#include "mainwindow/selectororder.h"

#include <gtest/gtest.h>

namespace {

QStringList Ordered(const std::vector<std::string>& identifiers) {
    return SelectorOrder(identifiers);
}

TEST(SelectorOrder, IsAlphabeticalWithoutRegardToCase) {
    const std::vector<std::pair<std::vector<std::string>, QStringList>> table{
        {{"beta", "Alpha", "GAMMA", "alpha"}, {"Alpha", "alpha", "beta", "GAMMA"}},
        {{"b", "a", "_", "9", "Z"}, {"9", "_", "a", "b", "Z"}},
        // Long common beginnings are told apart after the eighth byte too.
        {{"WEAPON_LONG_B", "weapon_long_a", "WEAPON_LONG"},
         {"WEAPON_LONG", "weapon_long_a", "WEAPON_LONG_B"}},
        // Latin-1 letters fold as well; the multiplication sign is no letter
        // and keeps its place below the small letters.
        {{"\xE9lan", "\xC9LAN", "\xD7", "\xF7"},
         {QString::fromLatin1("\xD7"), QString::fromLatin1("\xC9LAN"),
          QString::fromLatin1("\xE9lan"), QString::fromLatin1("\xF7")}},
        {{"", "a", ""}, {"", "", "a"}},
        {{}, {}},
    };
    for (const auto& [identifiers, expected] : table)
        EXPECT_EQ(Ordered(identifiers), expected) << expected.join(",").toStdString();
}

} // namespace
