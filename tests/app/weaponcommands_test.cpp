// Add, Rename, Delete and the information buttons.

#include "tokenizer.h"
#include "windowtest.h"

namespace {

// The error text expected for a refused identifier; converted is the typed text upper-cased, e.g.
// "ak-47" gives "AK-47".
QString Refusal(const QString& converted) {
    return "* Error: OutOfBounds/Invalid(" + converted +
           ") > sWeaponIdentifier (A..Z, 0..9, 1 - 14)\n"
           "An identifier has 1 to 14 characters: A to Z, 0 to 9 and _.";
}

// Add and Rename queue the answer for the stubbed input dialog before clicking, because the dialog
// takes its text from dialogs->texts in order.
class WeaponCommands : public WindowTest {
protected:
    void Add(const QString& typed) {
        dialogs->texts.push_back(typed);
        Click("sbAdd");
    }

    void Rename(const QString& typed) {
        dialogs->texts.push_back(typed);
        Click("sbRename");
    }

    // A refused text is offered again; the user cancels then.
    void Refused(const char* button, const QString& typed) {
        // The first answer is refused and the command asks again with the typed text prefilled;
        // the nullopt then cancels that second dialog, so at least two inputs are recorded.
        dialogs->texts = {typed, std::nullopt};
        Click(button);
        ASSERT_GE(dialogs->textInputs.size(), 2u);
        EXPECT_EQ(dialogs->textInputs.back().initialText, typed);
    }
};

TEST_F(WeaponCommands, AddAppendsTheDefaultRecordAndShowsIt) {
    LoadFile(Record("ZULU") + "\r\n");
    Add("ak_47");
    ASSERT_EQ(dialogs->textInputs.size(), 1u);
    EXPECT_EQ(dialogs->textInputs[0].title, "Add Weapon");
    EXPECT_EQ(dialogs->textInputs[0].prompt, "Input New Weapons's Identifier:");
    // The typed "ak_47" is stored upper-cased and gets DefaultTail; the new line is appended after
    // the existing ones.
    EXPECT_EQ(Lines(), (std::vector<std::string>{Record("ZULU"), "AK_47" + DefaultTail}));
    EXPECT_EQ(Selector()->currentText(), "AK_47");
    EXPECT_EQ(Widget<QComboBox>("cbFireType")->currentText(), "Instant Hit");
    // Of all the check boxes, only cbCANAIM is checked for the default record.
    for (QCheckBox* box : window->findChildren<QCheckBox*>())
        EXPECT_EQ(box->isChecked(), box->objectName() == "cbCANAIM")
            << box->objectName().toStdString();
    EXPECT_EQ(Edit("edAnimation1")->text(), "WEAPON_AK_body");
    EXPECT_EQ(QApplication::focusWidget(), Selector());
    EXPECT_TRUE(Document().Modified());
}

// Ctrl+D puts the copy right under its source in the file, and shows it;
// Ctrl+Z takes it out from there.
TEST_F(WeaponCommands, DuplicatePutsTheCopyUnderItsSource) {
    LoadFile(Record("ALPHA") + "\r\n" + Record("BRAVO", "MELEE") + "\r\n" + Record("CHARLIE") +
             "\r\n");
    Choose("BRAVO");
    dialogs->texts.push_back("bravo_2");
    // Ctrl+D takes the queued text as the copy's identifier; the copy keeps BRAVO's MELEE fire
    // type and is inserted directly after BRAVO, not at the end.
    Press(Qt::Key_D, Qt::ControlModifier);
    const std::vector<std::string> loaded{Record("ALPHA"), Record("BRAVO", "MELEE"),
                                          Record("CHARLIE")};
    EXPECT_EQ(Lines(), (std::vector<std::string>{Record("ALPHA"), Record("BRAVO", "MELEE"),
                                                 Record("BRAVO_2", "MELEE"), Record("CHARLIE")}));
    EXPECT_EQ(Selector()->currentText(), "BRAVO_2");
    EXPECT_EQ(Entries(), QStringList({"ALPHA", "BRAVO", "BRAVO_2", "CHARLIE"}));
    // One Ctrl+Z removes the copy, and because the lines are back to those loaded, the document is
    // no longer marked modified.
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Lines(), loaded);
    EXPECT_EQ(Entries(), QStringList({"ALPHA", "BRAVO", "CHARLIE"}));
    EXPECT_FALSE(Document().Modified());
}

TEST_F(WeaponCommands, AddToAnEmptyDocumentEnablesTheWeaponControls) {
    // sbNew leaves no weapon, so the weapon controls stay disabled until the Add below.
    Click("sbNew");
    Add("m4");
    for (const char* name : {"sbGeneral", "sbFiring", "sbAnimation", "sbFlags", "sbRename",
                             "sbDelete", "sbCheckErrors", "cbWeapon"})
        EXPECT_TRUE(Widget(name)->isEnabled()) << name;
    EXPECT_EQ(Selector()->currentText(), "M4");
}

// A value typed and not yet left goes into the weapon it was typed for before
// the controls show the new one.
TEST_F(WeaponCommands, AddAfterTypingKeepsTheValueInTheShownWeapon) {
    LoadFile(Record("ZULU") + "\r\n");
    Click("sbGeneral");
    // The Reload box shows 1000; End then "9" makes it "10009", which stays unwritten because the
    // box still has the focus.
    QTest::mouseClick(Edit("edReload"), Qt::LeftButton);
    QTest::keyClick(Edit("edReload"), Qt::Key_End);
    QTest::keyClicks(Edit("edReload"), "9");
    Add("NEW");
    // Field 5 is Reload: the pending "10009" goes into ZULU's line before NEW is appended, and the
    // box then shows NEW's own 1000.
    EXPECT_EQ(Lines(), (std::vector<std::string>{weapondata::SetToken(Record("ZULU"), 5, "10009"),
                                                 "NEW" + DefaultTail}));
    EXPECT_EQ(Edit("edReload")->text(), "1000");
    // The box now holds NEW's value unchanged, so the second Add writes nothing into ZULU's line.
    Add("OTHER"); // nothing pending: nothing more is written
    EXPECT_EQ(Lines()[0], weapondata::SetToken(Record("ZULU"), 5, "10009"));
}

struct IdentifierCase {
    QString typed;
    // nullopt means the typed text is accepted.
    std::optional<QString> refusal; // the converted text, when refused
};

class IdentifierRule : public WeaponCommands, public testing::WithParamInterface<IdentifierCase> {};

TEST_P(IdentifierRule, AcceptsOrRefusesWithOneBox) {
    Click("sbNew");
    // Refused cases use Refused so that the reopened input is cancelled; accepted ones need only
    // one answer.
    if (GetParam().refusal)
        Refused("sbAdd", GetParam().typed);
    else
        Add(GetParam().typed);
    if (GetParam().refusal) {
        EXPECT_EQ(dialogs->MessageTexts(), std::vector<QString>{Refusal(*GetParam().refusal)});
        EXPECT_EQ(dialogs->messages[0].title, "Error");
        EXPECT_TRUE(Lines().empty());
        EXPECT_FALSE(Document().Modified());
    } else {
        EXPECT_TRUE(dialogs->messages.empty());
        // An accepted identifier is stored upper-cased with the default tail after it.
        EXPECT_EQ(Lines(),
                  std::vector<std::string>{GetParam().typed.toUpper().toStdString() + DefaultTail});
    }
}

// Empty and 15-character texts are refused, 14 characters are accepted, and "_" and digits pass;
// blanks, "-", "." and characters outside A to Z are refused, and the refusal still shows the
// upper-cased text.
INSTANTIATE_TEST_SUITE_P(
    Texts, IdentifierRule,
    testing::Values(IdentifierCase{"", QString("")}, IdentifierCase{"abcdefghijklmn", std::nullopt},
                    IdentifierCase{"abcdefghijklmno", QString("ABCDEFGHIJKLMNO")},
                    IdentifierCase{"_9_z", std::nullopt}, IdentifierCase{"ak 47", QString("AK 47")},
                    IdentifierCase{"ak-47", QString("AK-47")},
                    IdentifierCase{QString::fromUtf8("\xC3\xA9p\xC3\xA9"
                                                     "e"),
                                   QString::fromUtf8("\xC3\xA9P\xC3\xA9"
                                                     "E")},
                    IdentifierCase{QString::fromUtf8("gun\xE2\x82\xAC"),
                                   QString::fromUtf8("GUN\xE2\x82\xAC")},
                    IdentifierCase{"a.b", QString("A.B")}));

TEST_F(WeaponCommands, CancelInTheDialogChangesNothing) {
    LoadFile(Record("AK47") + "\r\n");
    // Both nullopt answers cancel, so neither Add nor Rename changes the table or shows a message.
    dialogs->texts = {std::nullopt, std::nullopt};
    Click("sbAdd");
    Click("sbRename");
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(Lines(), std::vector<std::string>{Record("AK47")});
    EXPECT_FALSE(Document().Modified());
}

TEST_F(WeaponCommands, AnIdentifierInUseIsRefusedInAnyCase) {
    // The comparison ignores case: "ak47" clashes with AK47 and "Ak_47" with the line loaded as
    // "ak_47"; each message names the upper-cased text.
    LoadFile(Record("AK47") + "\r\n" + Record("ak_47") + "\r\n");
    Refused("sbAdd", "ak47");
    Refused("sbAdd", "Ak_47");
    EXPECT_EQ(dialogs->MessageTexts(),
              (std::vector<QString>{"The identifier \"AK47\" is already in use.",
                                    "The identifier \"AK_47\" is already in use."}));
    EXPECT_EQ(Lines().size(), 2u);
    EXPECT_FALSE(Document().Modified());
}

// A weapon is its line: of two lines with one identifier, the shown one is
// renamed, and the other keeps its identifier.
TEST_F(WeaponCommands, RenameRenamesTheShownLineOnly) {
    // The third line reuses PISTOL with a tab separator; after the rename it reads back with
    // single blanks but keeps its identifier.
    LoadFile(Record("PISTOL") + "\r\n" + Record("AK47") + "\r\n" +
             "PISTOL\tMELEE 1 2 3 4 5 6 7 8 9 10 11 12 A N 1 2 3 4 5 8\r\n");
    Choose("PISTOL");
    Rename("colt");
    ASSERT_EQ(dialogs->textInputs.size(), 1u);
    EXPECT_EQ(dialogs->textInputs[0].title, "Weapon Rename");
    EXPECT_EQ(dialogs->textInputs[0].prompt, "Rename \"PISTOL\" to:");
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{Record("COLT"), Record("AK47"),
                                        "PISTOL MELEE 1 2 3 4 5 6 7 8 9 10 11 12 A N 1 2 3 4 5 8"}));
    // The entries are listed in sorted order, so COLT now comes before the remaining PISTOL.
    EXPECT_EQ(Entries(), (QStringList{"AK47", "COLT", "PISTOL"}));
    EXPECT_EQ(Selector()->currentText(), "COLT");
    EXPECT_TRUE(Document().Modified());
}

TEST_F(WeaponCommands, RenameToItsOwnIdentifierOrACaseVariantIsAllowed) {
    LoadFile(Record("ak47") + "\r\n" + Record("B") + "\r\n");
    Choose("ak47");
    // Renaming to the weapon's own identifier, in any case, is no clash: the lower-case "ak47"
    // becomes AK47 without a message.
    Rename("ak47");
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(Lines()[0], Record("AK47"));
    EXPECT_EQ(Selector()->currentText(), "AK47");
    Rename("AK47");
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(Lines()[0], Record("AK47"));
    EXPECT_EQ(Selector()->currentText(), "AK47");
    Refused("sbRename", "b");
    EXPECT_EQ(dialogs->MessageTexts(),
              std::vector<QString>{"The identifier \"B\" is already in use."});
}

TEST_F(WeaponCommands, RenameKeepsAnUnwrittenValueForTheSameWeapon) {
    LoadFile(Record("A") + "\r\n");
    Click("sbGeneral");
    ClickInto("edReload");
    Press(Qt::Key_End);
    Type("3");
    // The rename happens while "10003" is still pending in the Reload box; leaving the box
    // afterwards writes it into the same, now renamed, line.
    Rename("B");
    Leave();
    EXPECT_EQ(weapondata::GetToken(Lines()[0], 1), "B");
    EXPECT_EQ(weapondata::GetToken(Lines()[0], 5), "10003");
}

TEST_F(WeaponCommands, DeleteAnsweredYesRemovesTheFirstLineAndShowsTheFirstWeapon) {
    LoadFile(Record("PISTOL") + "\r\n" + Record("B", "PROJECTILE") + "\r\n" + Record("PISTOL") +
             "\r\n");
    Choose("PISTOL");
    // The line of the first PISTOL is deleted; the other PISTOL line stays.
    dialogs->answers = {MessageAnswer::Yes};
    Click("sbDelete");
    EXPECT_EQ(dialogs->MessageTexts(),
              std::vector<QString>{"Are you sure you want to delete \"PISTOL\""});
    EXPECT_EQ(Lines(), (std::vector<std::string>{Record("B", "PROJECTILE"), Record("PISTOL")}));
    EXPECT_EQ(Selector()->currentText(), "B");
    // After a deletion the first selector entry, B, is shown; in cbFireType PROJECTILE is index 2
    // (MELEE 0, INSTANT_HIT 1).
    EXPECT_EQ(Widget<QComboBox>("cbFireType")->currentIndex(), 2);
    EXPECT_TRUE(Document().Modified());
}

TEST_F(WeaponCommands, DeleteAnsweredNoStillRefreshesTheSelection) {
    LoadFile(Record("A") + "\r\n" + Record("Z", "AREA_EFFECT") + "\r\n");
    Choose("Z");
    for (const MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Cancel}) {
        // No and Cancel both keep the lines unchanged, yet the selection still jumps to the first
        // entry, A, whose INSTANT_HIT is index 1.
        dialogs->answers = {answer};
        Click("sbDelete");
        EXPECT_EQ(Lines(), (std::vector<std::string>{Record("A"), Record("Z", "AREA_EFFECT")}));
        EXPECT_FALSE(Document().Modified());
        EXPECT_EQ(Selector()->currentText(), "A");
        EXPECT_EQ(Widget<QComboBox>("cbFireType")->currentIndex(), 1);
    }
}

// The controls are refilled after the question, whatever the answer: a fire
// type chosen for the shown weapon goes into its line first.
TEST_F(WeaponCommands, DeleteAnsweredNoKeepsAChoiceMadeForTheShownWeapon) {
    LoadFile(Record("A") + "\r\n" + Record("Z", "AREA_EFFECT") + "\r\n");
    Choose("Z");
    Click("sbFiring");
    // The list keeps the focus, so Melee is not yet written; the refill after the question writes
    // it into Z first, which is why the document is modified though nothing is deleted.
    ChooseFromList("cbFireType", "Melee"); // the list keeps the focus
    dialogs->answers = {MessageAnswer::No};
    Click("sbDelete");
    EXPECT_EQ(Lines(), (std::vector<std::string>{Record("A"), Record("Z", "MELEE")}));
    EXPECT_TRUE(Document().Modified());
    EXPECT_EQ(Selector()->currentText(), "A");
}

TEST_F(WeaponCommands, DeletingTheLastWeaponLeavesAnEmptyDocumentOnTheMainPage) {
    LoadFile(Record("ONLY") + "\r\n");
    Click("sbFlags");
    dialogs->answers = {MessageAnswer::Yes};
    Click("sbDelete");
    EXPECT_TRUE(Lines().empty());
    // Page 0 is the main page; the delete removes the only weapon while the Flags page is shown.
    EXPECT_EQ(Page(), 0);
    EXPECT_TRUE(Widget<QAbstractButton>("sbMain")->isChecked());
    EXPECT_EQ(Widget<QGroupBox>("gbViewer")->title(), " Main ");
    EXPECT_EQ(Selector()->count(), 0);
    EXPECT_FALSE(Selector()->isEnabled());
    for (const char* on : {"sbAdd", "sbSave", "sbSaveAs", "sbClose"})
        EXPECT_TRUE(Widget(on)->isEnabled()) << on;
    for (const char* off : {"sbRename", "sbDelete", "sbCheckErrors", "sbGeneral", "sbFiring",
                            "sbAnimation", "sbFlags"})
        EXPECT_FALSE(Widget(off)->isEnabled()) << off;
}

// What Help says is tested with it; Check Errors opens a list of its own.
TEST_F(WeaponCommands, InformationButtonsShowTheirTexts) {
    Click("sbHelp");
    Click("sbAbout");
    ASSERT_EQ(dialogs->messages.size(), 2u);
    for (const ShownMessage& message : dialogs->messages) {
        EXPECT_EQ(message.kind, MessageKind::Information);
        EXPECT_EQ(message.title, "Information");
    }
    // Messages are recorded in click order, so index 1 is About, whose text has exactly one line
    // break.
    EXPECT_EQ(dialogs->messages[1].text.count('\n'), 1);
}

} // namespace
