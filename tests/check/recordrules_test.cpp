#include "recordrules.h"

#include <gtest/gtest.h>

using namespace weaponcheck;

namespace {

// Many identifiers, so that the index grows several times, and repeats that
// come after each growth.
TEST(RepeatedIdentifiers, FindsRepeatsAmongManyIdentifiers) {
    RepeatedIdentifiers index("row");
    constexpr int Count = 20000;
    for (int place = 1; place <= Count; ++place)
        ASSERT_EQ(index.Register("W" + std::to_string(place), place), "") << place;
    EXPECT_EQ(index.Register("W7", Count + 1), "identifier 'W7' is already used on row 7");
    EXPECT_EQ(index.Register("w19999", Count + 2),
              "identifier 'w19999' differs only in case from 'W19999' on row 19999");
    // A second case variant is told apart from the first of its class.
    EXPECT_EQ(index.Register("w19999", Count + 3),
              "identifier 'w19999' is already used on row 20002");
    EXPECT_EQ(index.Register("", Count + 4), "");
    EXPECT_EQ(index.Register("", Count + 5), "identifier '' is already used on row 20004");
    // The Latin-1 capitals fold as A to Z do; the multiplication and
    // division signs are no letters.
    EXPECT_EQ(index.Register("\xC9P\xC9", Count + 6), "");
    EXPECT_EQ(index.Register("\xE9p\xE9", Count + 7),
              "identifier '\xE9p\xE9' differs only in case from '\xC9P\xC9' on row 20006");
    EXPECT_EQ(index.Register("\xD7", Count + 8), "");
    EXPECT_EQ(index.Register("\xF7", Count + 9), "");
}

// Place 0 has no number: the warnings name the identifier only.
TEST(RepeatedIdentifiers, NamesNoPlaceForPlaceZero) {
    RepeatedIdentifiers index("line");
    EXPECT_EQ(index.Register("AK47", 0), "");
    EXPECT_EQ(index.Register("ak47", 4), "identifier 'ak47' differs only in case from 'AK47'");
    EXPECT_EQ(index.Register("ak47", 0), "identifier 'ak47' is already used on line 4");
    EXPECT_EQ(index.Register("AK47", 7), "identifier 'AK47' is already used");
    EXPECT_EQ(index.Register("GUN", 9), "");
    EXPECT_EQ(index.Register("GUN", 0), "identifier 'GUN' is already used on line 9");
}

} // namespace
