// Every edit can be taken back: Ctrl+Z and Ctrl+Shift+Z (or Ctrl+Y) from
// anywhere in the window, each step showing the weapon it changed, and a
// second view that follows the same document.

#include "tokenizer.h"
#include "windowtest.h"

namespace {

using weapondata::DocumentChange;
using weapondata::LineChange;

class History : public WindowTest {
protected:
    // Three weapons; BBB shown.
    void LoadThree() {
        path = LoadFile(Record("AAA") + "\r\n" + Record("BBB") + "\r\n" + Record("CCC") + "\r\n");
        Choose("BBB");
    }

    void Undo() { Press(Qt::Key_Z, Qt::ControlModifier); }
    void Redo() { Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }

    QString path;
};

enum class Action { TypeAndLeave, ToggleAFlag, ChooseAFireType, Add, Duplicate, Rename, Delete };

// What the user does, and which weapon a step then shows.
struct ActionCase {
    const char* name;
    Action action;
    QString shownAfterUndo;
    QString shownAfterRedo;
};

class UserActions : public History, public testing::WithParamInterface<ActionCase> {
protected:
    // Each by the keys or clicks a user gives; BBB is shown.
    void Perform(Action action) {
        switch (action) {
        case Action::TypeAndLeave:
            ShowPageOf("edDamage");
            Retype("edDamage", "40");
            Leave();
            break;
        case Action::ToggleAFlag:
            Click("sbFlags");
            Toggle("cbHEAVY");
            Leave();
            break;
        case Action::ChooseAFireType:
            Click("sbFiring");
            ChooseFromList("cbFireType", "Projectile");
            Leave();
            break;
        case Action::Add:
            dialogs->texts.push_back("new");
            Press(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
            break;
        case Action::Duplicate:
            dialogs->texts.push_back("BBB_2");
            Press(Qt::Key_D, Qt::ControlModifier);
            break;
        case Action::Rename:
            dialogs->texts.push_back("BBX");
            Press(Qt::Key_F2);
            break;
        case Action::Delete:
            dialogs->answers.push_back(MessageAnswer::Yes);
            Press(Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
            break;
        }
        Activate();
    }
};

TEST_P(UserActions, AreTakenBackAndMadeAgainByteForByte) {
    LoadThree();
    const std::vector<std::string> before = Lines();
    Perform(GetParam().action);
    const std::vector<std::string> after = Lines();
    ASSERT_NE(after, before);
    ASSERT_TRUE(Document().Modified());
    const std::size_t boxes = dialogs->messages.size();

    Undo();
    EXPECT_EQ(Lines(), before);
    EXPECT_EQ(Selector()->currentText(), GetParam().shownAfterUndo);
    EXPECT_FALSE(Document().Modified());

    Redo();
    EXPECT_EQ(Lines(), after);
    EXPECT_EQ(Selector()->currentText(), GetParam().shownAfterRedo);

    Press(Qt::Key_Y, Qt::ControlModifier); // nothing left to redo
    EXPECT_EQ(Lines(), after);
    Undo();
    EXPECT_EQ(Lines(), before);
    // Back at the loaded state: closing asks nothing.
    EXPECT_TRUE(CloseBox());
    EXPECT_EQ(dialogs->messages.size(), boxes);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, UserActions,
    testing::Values(ActionCase{"TypeAndLeave", Action::TypeAndLeave, "BBB", "BBB"},
                    ActionCase{"ToggleAFlag", Action::ToggleAFlag, "BBB", "BBB"},
                    ActionCase{"ChooseAFireType", Action::ChooseAFireType, "BBB", "BBB"},
                    ActionCase{"Add", Action::Add, "AAA", "NEW"},
                    ActionCase{"Duplicate", Action::Duplicate, "AAA", "BBB_2"},
                    ActionCase{"Rename", Action::Rename, "BBB", "BBX"},
                    ActionCase{"Delete", Action::Delete, "BBB", "AAA"}),
    [](const testing::TestParamInfo<ActionCase>& info) { return std::string(info.param.name); });

// Typing not yet left is the box's own to take back first.
TEST_F(History, InABoxItsOwnTypingGoesBackFirstThenTheDocumentsEdits) {
    LoadThree();
    ShowPageOf("edDamage");
    Retype("edDamage", "40");
    Leave(); // into the next box: one edit of the document
    ClickInto("edDamage");
    Press(Qt::Key_End);
    Type("5");
    ASSERT_EQ(Edit("edDamage")->text(), "405");
    Undo();
    EXPECT_EQ(Edit("edDamage")->text(), "40") << "the box's own typing first";
    EXPECT_EQ(weapondata::GetToken(Lines()[1], weapondata::Damage), "40");
    Undo();
    EXPECT_EQ(Lines()[1], Record("BBB")) << "then the document's edit";
    EXPECT_EQ(Edit("edDamage")->text(), "19");
    Redo();
    EXPECT_EQ(Edit("edDamage")->text(), "40");
}

// A box's own undo never reaches a value of the weapon shown before.
TEST_F(History, AfterChoosingAnotherWeaponABoxHasNoUndoOfItsOwn) {
    LoadFile(Record("AK47") + "\r\n" +
             weapondata::SetToken(Record("M16"), weapondata::Reload, "1200") + "\r\n");
    Click("sbGeneral");
    Retype("edReload", "1200");
    Leave();
    Choose("M16");
    Click("sbGeneral");
    ClickInto("edReload");
    Undo(); // the box has nothing: the document's last edit, AK47's Reload
    EXPECT_EQ(Selector()->currentText(), "AK47");
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           Record("AK47"),
                           weapondata::SetToken(Record("M16"), weapondata::Reload, "1200")}));
}

TEST_F(History, StartsEmptyAtEachNewLoadAndClose) {
    LoadThree();
    MakeAChange();
    dialogs->answers = {MessageAnswer::No};
    LoadFile(Record("ZZZ") + "\r\n", "other.dat");
    Undo();
    EXPECT_EQ(Lines(), std::vector<std::string>{Record("ZZZ")});
    Click("sbNew");
    dialogs->texts.push_back("A");
    Click("sbAdd");
    Click("sbMain");
    dialogs->answers = {MessageAnswer::No};
    Click("sbClose");
    Click("sbNew");
    Undo();
    EXPECT_TRUE(Lines().empty());
    EXPECT_FALSE(Document().Modified());
}

// Loading a table after answering No leaves nothing modified, even when
// showing its first weapon reports unreadable Flags.
TEST_F(History, ALoadedTableIsUnmodifiedWhateverShowingItsFirstWeaponReports) {
    LoadThree();
    MakeAChange();
    dialogs->answers = {MessageAnswer::No};
    LoadFile("# kept comment\r\n" + Record("BAD", "MELEE", "abc") + "\r\n", "b.dat");
    ASSERT_EQ(dialogs->messages.size(), 2u); // the question, then the Flags box
    EXPECT_EQ(dialogs->messages[1].text, "'abc' is not a valid integer value.");
    EXPECT_FALSE(Document().Modified());
    EXPECT_TRUE(CloseBox());
    EXPECT_EQ(dialogs->messages.size(), 2u);
}

// A view of its own follows the document the window edits: it hears every
// change the user makes, each once, with what changed.
TEST_F(History, ASecondListenerHearsEveryChangeOnce) {
    LoadThree();
    std::vector<std::string> heard;
    editor->Document().AddListener([&heard](const DocumentChange& change) {
        switch (change.kind) {
        case DocumentChange::Kind::Lines:
            for (const LineChange& line : change.lines)
                heard.push_back(std::to_string(static_cast<int>(line.kind)) + " " +
                                std::to_string(line.index) + " " + std::string(line.after));
            break;
        case DocumentChange::Kind::Modified:
            heard.push_back("modified");
            break;
        case DocumentChange::Kind::Reset:
            heard.push_back("reset");
            break;
        case DocumentChange::Kind::FileName:
            heard.push_back("file name");
            break;
        case DocumentChange::Kind::AboutToReset:
        case DocumentChange::Kind::LinesAboutToChange:
            break;
        }
    });
    ShowPageOf("edDamage");
    Retype("edDamage", "40");
    Leave();
    Leave(); // leaving unchanged boxes is no change
    Undo();
    dialogs->texts.push_back("NEW");
    Click("sbMain");
    Click("sbAdd");
    Click("sbSave");
    Click("sbClose");
    const std::string replaced = std::to_string(static_cast<int>(LineChange::Kind::Replaced));
    const std::string inserted = std::to_string(static_cast<int>(LineChange::Kind::Inserted));
    EXPECT_EQ(heard, (std::vector<std::string>{
                         replaced + " 1 " + weapondata::SetToken(Record("BBB"), 7, "40"),
                         "modified",
                         replaced + " 1 " + Record("BBB"),
                         "modified",
                         inserted + " 3 " + weapondata::NewRecordLine("NEW"),
                         "modified",
                         "modified", // saved
                         "reset",
                         "file name",
                     }));
}

} // namespace
