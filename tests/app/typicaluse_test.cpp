// A modder's whole session: load, choose, edit, switch page, save, load again.

#include "windowtest.h"

namespace {

class TypicalUse : public WindowTest {};

TEST_F(TypicalUse, EditingOneFieldWritesExactlyTheExpectedFile) {
    // The loaded text mixes tabs and runs of spaces between fields and has "#" comment lines,
    // blank lines and an ENDWEAPONDATA line, so the comparison after the save shows what becomes
    // of each of them.
    const QString path = LoadFile(
        "# Weapons of the first chapter\r\n"
        "#\tid\ttype\r\n"
        "\r\n"
        "PISTOL\tINSTANT_HIT\t50.0  1 800 12 10 -1.0 -1.0 -1.0 -1.0 0.5 -0.02 0.10 "
        "WEAPON_PISTOL_body null 3 5 3 0 120 64\r\n"
        "# heavy ones\r\n"
        "AK47 INSTANT_HIT 75.0 1 1000 30 19 -1.0 -1.0 -1.0 -1.0 0.63 -0.04 0.10 WEAPON_AK_body "
        "null 12 14 12 0 171 64\r\n"
        "\r\n"
        "ENDWEAPONDATA\r\n");
    // PISTOL comes first in the file, but the selector opens on AK47, so the selector's order is
    // not file order.
    EXPECT_EQ(Selector()->currentText(), "AK47");

    Choose("PISTOL");
    Click("sbFiring");
    ASSERT_EQ(QApplication::focusWidget(), Selector()); // the selector kept the focus
    Retype("edDamage", "25");
    // Leaving the Damage box is what writes 25 into PISTOL's line; the page switch does the
    // leaving before the save runs.
    Click("sbGeneral"); // the page switch leaves the field
    Click("sbMain");
    Click("sbSave");

    const std::vector<std::string> records{
        "PISTOL INSTANT_HIT 50.0 1 800 12 25 -1.0 -1.0 -1.0 -1.0 0.5 -0.02 0.10 "
        "WEAPON_PISTOL_body null 3 5 3 0 120 64",
        "AK47 INSTANT_HIT 75.0 1 1000 30 19 -1.0 -1.0 -1.0 -1.0 0.63 -0.04 0.10 WEAPON_AK_body "
        "null 12 14 12 0 171 64"};
    // PISTOL's tab-separated line comes back with single blanks between fields, and only its
    // Damage changes, from 10 to 25.
    EXPECT_EQ(Saved(path), WrittenFile(records));
    EXPECT_FALSE(Document().Modified());
    EXPECT_TRUE(dialogs->messages.empty());

    dialogs->openPaths.push_back(path);
    Click("sbLoad");
    EXPECT_EQ(Lines(), records);
    Choose("PISTOL");
    EXPECT_EQ(Edit("edDamage")->text(), "25");
}

} // namespace
