// Help and Check Errors: the help the box shows, and the checker's findings
// on the open table.

#include "tokenizer.h"
#include "windowtest.h"

namespace {

// ShownText works as in the Help fixture: one Information box titled "Information" is expected per
// call, and the boxes are cleared once read.
class HelpAndCheck : public WindowTest {
protected:
    // The text of the one box shown since the last call.
    QString ShownText() {
        EXPECT_EQ(dialogs->messages.size(), 1u);
        if (dialogs->messages.empty())
            return QString();
        const ShownMessage message = dialogs->messages.back();
        EXPECT_EQ(message.kind, MessageKind::Information);
        EXPECT_EQ(message.title, "Information");
        dialogs->messages.clear();
        return message.text;
    }
};

// Same steps as the Help test, with a shorter list of keys expected in the text.
TEST_F(HelpAndCheck, HelpTellsThePagesTheWriteBackTheKeysAndTheTools) {
    Click("sbHelp");
    const QString help = ShownText();
    LoadFile(Record("A") + "\r\n");
    Click("sbAnimation");
    ClickInto("edModelID");
    Press(Qt::Key_F1);
    EXPECT_EQ(ShownText(), help);
    const std::vector<QString> parts{
        "Pages: Main has",
        "General, Firing and Animation show",
        "Flags shows",
        "A value goes into the table when you leave its box",
        "Escape in a box puts back the value the table holds",
        "Ctrl+N New File, Ctrl+O Load File, Ctrl+S Save File, Ctrl+Shift+S Save File As.., "
        "Ctrl+W Close File, F1 Help, Alt+1 Main page, Alt+2 General page, Alt+3 Firing page, "
        "Alt+4 Animation page, Alt+5 Flags page, Ctrl+Shift+N Add, F2 Rename, Ctrl+Shift+Del "
        "Delete, Ctrl+D Duplicate, Ctrl+Z Undo, Ctrl+Shift+Z or Ctrl+Y Redo, Ctrl+T All "
        "Weapons.",
        "Undo takes back the last change to the table, from anywhere in the window",
        "Ctrl+Z",
        "armorist-check tells which lines keep a file from loading",
        "armorist-table",
        "man armorist, man armorist-check and man armorist-table",
    };
    for (const QString& part : parts)
        EXPECT_TRUE(help.contains(part)) << part.toStdString();
    EXPECT_FALSE(help.contains("Sorry"));
}

// AK47 with the default fire type and knife with MELEE draw no finding. Running the check leaves
// the table unmodified.
TEST_F(HelpAndCheck, CheckErrorsOnACleanTable) {
    LoadFile(Record("AK47") + "\r\n" + Record("knife", "MELEE") + "\r\n");
    Click("sbCheckErrors");
    EXPECT_EQ(ShownText(), "No problems found.");
    EXPECT_FALSE(Document().Modified());
}

// One finding of each kind, weapon by weapon, with its line in the file as
// a save writes it.
TEST_F(HelpAndCheck, CheckErrorsListsEachKindOfFinding) {
    LoadFile("# comment\r\n" + Record("AK47") + "\r\n" + Record("ak47") + "\r\n" +
             Record("KNIFE", "BURST") + "\r\n" + Record("ZED", "MELEE", "abc") + "\r\n" +
             Record("AK-47") + "\r\n");
    Click("sbCheckErrors");
    EXPECT_EQ(ShownText(),
              "In the table as Save File would write it:\n"
              "\n"
              "ak47 (line 5): identifier 'ak47' differs only in case from 'AK47' on line 4\n"
              "KNIFE (line 6): fire type 'BURST' is not one of MELEE, INSTANT_HIT, PROJECTILE, "
              "AREA_EFFECT; the editor shows it as Melee and keeps it unless another fire type "
              "is chosen\n"
              "ZED (line 7): Flags value 'abc' is not a 32-bit integer (decimal, or hexadecimal "
              "after $, x or 0x); the editor cannot show its flags and keeps it unless a flag is "
              "changed\n"
              "AK-47 (line 8): identifier 'AK-47' would be refused by Add and Rename. An "
              "identifier has 1 to 14 characters: A to Z, 0 to 9 and _.");
}

// The table as a save would write it: a choice made for the shown weapon and
// not yet left counts.
TEST_F(HelpAndCheck, CheckErrorsSeesTheShownWeaponAsItWouldBeSaved) {
    // KNIFE loads with the unknown fire type BURST. Projectile is then chosen on the Firing page,
    // and the Main page is shown before the check.
    LoadFile(Record("KNIFE", "BURST") + "\r\n");
    Click("sbFiring");
    ChooseFromList("cbFireType", "Projectile");
    Click("sbMain");
    Click("sbCheckErrors");
    EXPECT_EQ(ShownText(), "No problems found.");
    // The check reports nothing because the chosen fire type already stands in the table, as this
    // token shows.
    EXPECT_EQ(weapondata::GetToken(Lines()[0], weapondata::FireType), "PROJECTILE");
}

TEST_F(HelpAndCheck, CheckErrorsShowsTheFirstTwentyFindings) {
    std::string table;
    // Twenty-five records each carry BURST, so each draws one finding.
    for (int i = 0; i < 25; ++i)
        table += Record("W" + std::to_string(i), "BURST") + "\r\n";
    LoadFile(table);
    Click("sbCheckErrors");
    const QStringList lines = ShownText().split('\n');
    // The 23 lines are the heading, a blank line, 20 findings and one "and N more" line, where N
    // is 25 minus 20.
    ASSERT_EQ(lines.size(), 23);
    EXPECT_TRUE(lines[2].startsWith("W0 (line 4): fire type 'BURST'"));
    EXPECT_TRUE(lines[21].startsWith("W19 (line 23): fire type 'BURST'"));
    // The five findings past the twentieth, W20 to W24, are only counted, not listed.
    EXPECT_EQ(lines[22], "and 5 more");
}

} // namespace
