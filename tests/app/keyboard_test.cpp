// The keys of the window's buttons: each does what its button does, with the
// focus in any field, and nothing while its button is disabled.

#include "tokenizer.h"
#include "lists/weaponrowswindow.h"
#include "windowtest.h"

#include <QClipboard>

namespace {

class Shortcuts : public WindowTest {
protected:
    // A weapon table loaded, its first weapon shown, and the focus in a box
    // of the General page, put there by a click.
    void LoadAndClickIntoABox() {
        LoadFile(Record("AK47") + "\r\n" + Record("B") + "\r\n");
        Click("sbGeneral");
        ClickInto("edReload");
    }

    QString Caption() const { return window->windowTitle(); }
};

TEST_F(Shortcuts, ShowInTheirButtonsToolTips) {
    const std::vector<std::pair<const char*, QString>> table{
        {"sbNew", "New File (Ctrl+N)"},
        {"sbLoad", "Load File (Ctrl+O)"},
        {"sbSave", "Save File (Ctrl+S)"},
        {"sbSaveAs", "Save File As.. (Ctrl+Shift+S)"},
        {"sbClose", "Close File (Ctrl+W)"},
        {"sbHelp", "Help (F1)"},
        {"sbCheckErrors", "Check Errors (Ctrl+E)"},
        {"sbMain", "Main (Alt+1)"},
        {"sbGeneral", "General (Alt+2)"},
        {"sbFiring", "Firing (Alt+3)"},
        {"sbAnimation", "Animation (Alt+4)"},
        {"sbFlags", "Flags (Alt+5)"},
        {"sbAdd", "Add (Ctrl+Shift+N)"},
        {"sbRename", "Rename (F2)"},
        {"sbDelete", "Delete (Ctrl+Shift+Del)"},
    };
    for (const auto& [button, tip] : table)
        EXPECT_EQ(Widget(button)->toolTip(), tip) << button;
}

// A page key, its page, and the control where the user types next: the
// page's first control in tab order, the weapon selector on Main.
struct PageKey {
    Qt::Key key;
    int page;
    const char* button;
    const char* firstControl;
};

// Each page by its key, from a box of another page: the box is left (its
// value written back) and the page's first control takes the focus, a box
// with its whole text selected.
TEST_F(Shortcuts, AltAndADigitShowsAPageAndEntersItsFirstControl) {
    const std::vector<PageKey> table{
        {Qt::Key_3, 2, "sbFiring", "edRadius"},     {Qt::Key_4, 3, "sbAnimation", "edAnimation1"},
        {Qt::Key_5, 4, "sbFlags", "cbUSE_GRAVITY"}, {Qt::Key_2, 1, "sbGeneral", "edReload"},
        {Qt::Key_1, 0, "sbMain", "cbWeapon"},
    };
    LoadAndClickIntoABox();
    Press(Qt::Key_End);
    Type("5");
    for (const PageKey& entry : table) {
        Press(entry.key, Qt::AltModifier);
        EXPECT_EQ(Page(), entry.page) << entry.button;
        EXPECT_TRUE(Widget<QAbstractButton>(entry.button)->isChecked()) << entry.button;
        EXPECT_EQ(Widget<QGroupBox>("gbViewer")->title(),
                  " " + Widget<QAbstractButton>(entry.button)->text() + " ");
        EXPECT_EQ(window->focusWidget(), Widget(entry.firstControl)) << entry.button;
        if (auto* box = qobject_cast<QLineEdit*>(Widget(entry.firstControl))) {
            EXPECT_EQ(box->selectedText(), box->text()) << entry.button;
        }
    }
    EXPECT_EQ(weapondata::GetToken(Lines()[0], weapondata::Reload), "10005");
    EXPECT_EQ(Edit("edReload")->text(), "10005"); // no "5" typed by Alt+5
}

// From the weapon selector a page key, unlike a click on the page's button,
// takes the user into the page: what is typed next goes into its first box
// and replaces the value there, and the selector keeps its weapon.
TEST_F(Shortcuts, APageKeyTakesTheUserFromTheSelectorIntoThePage) {
    LoadFile(Record("AK47") + "\r\n" + Record("ROCKET") + "\r\n");
    Choose("AK47");
    ASSERT_EQ(window->focusWidget(), Selector());
    Press(Qt::Key_3, Qt::AltModifier);
    Type("4.0");
    Press(Qt::Key_Tab);
    EXPECT_EQ(Page(), 2);
    EXPECT_EQ(Edit("edRadius")->text(), "4.0");
    EXPECT_EQ(Selector()->currentText(), "AK47");
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           weapondata::SetToken(Record("AK47"), weapondata::Radius, "4.0"),
                           Record("ROCKET")}));
    EXPECT_EQ(window->focusWidget(), Edit("edSpread"));
}

TEST_F(Shortcuts, EveryPageKeyFromTheSelectorEntersThePage) {
    const std::vector<PageKey> table{
        {Qt::Key_2, 1, "sbGeneral", "edReload"},       {Qt::Key_3, 2, "sbFiring", "edRadius"},
        {Qt::Key_4, 3, "sbAnimation", "edAnimation1"}, {Qt::Key_5, 4, "sbFlags", "cbUSE_GRAVITY"},
        {Qt::Key_1, 0, "sbMain", "cbWeapon"},
    };
    LoadFile(Record("AK47") + "\r\n");
    for (const PageKey& entry : table) {
        Click("sbMain");
        Choose("AK47");
        ASSERT_EQ(window->focusWidget(), Selector());
        Press(entry.key, Qt::AltModifier);
        EXPECT_EQ(Page(), entry.page) << entry.button;
        EXPECT_EQ(window->focusWidget(), Widget(entry.firstControl)) << entry.button;
        if (auto* box = qobject_cast<QLineEdit*>(Widget(entry.firstControl))) {
            EXPECT_EQ(box->selectedText(), box->text()) << entry.button;
        }
    }
    EXPECT_EQ(Lines(), std::vector<std::string>{Record("AK47")});
}

// Tab and Backtab into a box select its text, so that typing replaces it.
TEST_F(Shortcuts, TabAndBacktabIntoABoxSelectItsText) {
    const std::vector<std::tuple<const char*, Qt::Key, const char*>> table{
        {"edReload", Qt::Key_Tab, "edAmountOfAmmo"},
        {"edAmountOfAmmo", Qt::Key_Backtab, "edReload"},
        {"edRadius", Qt::Key_Tab, "edSpread"},
        {"edModelID", Qt::Key_Backtab, "edFireInAni2"},
    };
    LoadFile(Record("AK47") + "\r\n");
    for (const auto& [from, key, to] : table) {
        ShowPageOf(from);
        ClickInto(from);
        Press(key);
        ASSERT_EQ(window->focusWidget(), Edit(to)) << from;
        EXPECT_FALSE(Edit(to)->text().isEmpty()) << to;
        EXPECT_EQ(Edit(to)->selectedText(), Edit(to)->text()) << to;
    }
}

// Ctrl+S with a typed value still in the focused field saves that value.
TEST_F(Shortcuts, SaveWritesTheValueTypedInTheFocusedField) {
    LoadAndClickIntoABox();
    const QString path = QString::fromStdString(Document().CurrentFileName());
    Press(Qt::Key_End);
    Type("9");
    Press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Saved(path),
              WrittenFile({weapondata::SetToken(Record("AK47"), weapondata::Reload, "10009"),
                           Record("B")}));
    EXPECT_FALSE(Document().Modified());
    EXPECT_EQ(window->focusWidget(), Edit("edReload"));
}

TEST_F(Shortcuts, FileCommandsFromAField) {
    LoadAndClickIntoABox();
    // Save File As..: the save dialog, and the copy written.
    const QString copy = QString::fromStdString(folder.File("copy.dat"));
    dialogs->savePaths.push_back(copy);
    Press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(dialogs->saveDialogs.size(), 1u);
    EXPECT_EQ(Saved(copy), WrittenFile({Record("AK47"), Record("B")}));
    // Help: its box.
    Press(Qt::Key_F1);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].kind, MessageKind::Information);
    // Close File, then New File: the two states without weapons.
    Press(Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(Enabled(), NoDocumentState);
    EXPECT_EQ(Caption(), "Armorist v0.9");
    Press(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(Enabled(), EmptyDocumentState);
    EXPECT_EQ(Caption(), "Armorist v0.9 - Untitled.dat");
    // Load File: the open dialog, and the table loaded.
    dialogs->openPaths.push_back(WriteFile("other.dat", Record("OTHER") + "\r\n"));
    Press(Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(dialogs->openDialogs.size(), 2u);
    EXPECT_EQ(Caption(), "Armorist v0.9 - other.dat");
    EXPECT_EQ(Entries(), QStringList{"OTHER"});
}

TEST_F(Shortcuts, WeaponCommandsFromAField) {
    LoadAndClickIntoABox();
    dialogs->texts = {QString("gun"), QString("rifle")};
    Press(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(dialogs->textInputs.size(), 1u);
    EXPECT_EQ(dialogs->textInputs[0].title, "Add Weapon");
    EXPECT_EQ(Selector()->currentText(), "GUN");
    ClickInto("edReload");
    Press(Qt::Key_F2);
    ASSERT_EQ(dialogs->textInputs.size(), 2u);
    EXPECT_EQ(dialogs->textInputs[1].title, "Weapon Rename");
    EXPECT_EQ(Selector()->currentText(), "RIFLE");
    dialogs->answers = {MessageAnswer::Yes};
    Press(Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(dialogs->MessageTexts(),
              std::vector<QString>{"Are you sure you want to delete \"RIFLE\""});
    EXPECT_EQ(Entries(), (QStringList{"AK47", "B"}));
}

TEST_F(Shortcuts, CheckErrorsFromAField) {
    LoadAndClickIntoABox();
    Press(Qt::Key_E, Qt::ControlModifier);
    auto* findings = window->findChild<WeaponRowsWindow*>();
    ASSERT_NE(findings, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowActive(findings));
    EXPECT_EQ(Edit("edReload")->text(), "1000"); // no "e" typed
}

// Ctrl+Insert and Ctrl+Delete stay with the box: copy, and delete a word.
TEST_F(Shortcuts, LeaveTheBoxesOwnKeysAlone) {
    LoadAndClickIntoABox();
    Press(Qt::Key_Home);
    Press(Qt::Key_End, Qt::ShiftModifier);
    Press(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "1000");
    Press(Qt::Key_Home);
    Press(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Edit("edReload")->text(), "");
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(Entries(), (QStringList{"AK47", "B"}));
}

// A key whose button is disabled does nothing: no box, no dialog, no change.
TEST_F(Shortcuts, DoNothingWhileTheirButtonsAreDisabled) {
    const std::vector<QKeyCombination> keys{
        Qt::ControlModifier | Qt::Key_S,
        Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_S,
        Qt::ControlModifier | Qt::Key_W,
        Qt::ControlModifier | Qt::Key_E,
        Qt::AltModifier | Qt::Key_2,
        Qt::AltModifier | Qt::Key_3,
        Qt::AltModifier | Qt::Key_4,
        Qt::AltModifier | Qt::Key_5,
        Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_N,
        Qt::Key_F2,
        Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Delete,
    };
    for (const QKeyCombination key : keys) {
        Press(key.key(), key.keyboardModifiers());
        EXPECT_EQ(Enabled(), NoDocumentState) << QKeySequence(key).toString().toStdString();
        EXPECT_EQ(Page(), 0) << QKeySequence(key).toString().toStdString();
    }
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_TRUE(dialogs->textInputs.empty());
    EXPECT_TRUE(dialogs->saveDialogs.empty());
    EXPECT_EQ(Caption(), "Armorist v0.9");
}

} // namespace
