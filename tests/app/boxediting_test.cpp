// Editing in the record boxes with the usual keys: the clipboard, undo and
// redo, Escape; pasted text passes the box's filters as typed text does.

#include "kit/inputfilters.h"
#include "tokenizer.h"
#include "windowtest.h"

#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <functional>

namespace {

using weapondata::ValueKind;

TEST(BoxKeys, AreSortedIntoTheirActions) {
    struct KeyCase {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        BoxKeyAction action;
    };
    const auto ctrl = Qt::ControlModifier;
    const auto ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    const std::vector<KeyCase> table{
        {Qt::Key_V, ctrl, "v", BoxKeyAction::Paste},
        {Qt::Key_V, ctrl, "\x16", BoxKeyAction::Paste}, // as an X server sends it
        {Qt::Key_Insert, Qt::ShiftModifier, "", BoxKeyAction::Paste},
        {Qt::Key_Z, ctrl, "\x1a", BoxKeyAction::Undo},
        {Qt::Key_Z, ctrlShift, "Z", BoxKeyAction::Redo},
        {Qt::Key_A, ctrl, "\x01", BoxKeyAction::BoxEditing},
        {Qt::Key_C, ctrl, "\x03", BoxKeyAction::BoxEditing},
        {Qt::Key_X, ctrl, "\x18", BoxKeyAction::BoxEditing},
        {Qt::Key_Insert, ctrl, "", BoxKeyAction::BoxEditing},
        {Qt::Key_Delete, Qt::ShiftModifier, "", BoxKeyAction::BoxEditing},
        {Qt::Key_Delete, ctrl, "", BoxKeyAction::BoxEditing},
        {Qt::Key_Left, Qt::AltModifier, "", BoxKeyAction::BoxEditing},
        {Qt::Key_Escape, Qt::NoModifier, "\x1b", BoxKeyAction::PutBack},
        {Qt::Key_C, Qt::AltModifier, "c", BoxKeyAction::Drop},
        {Qt::Key_2, Qt::AltModifier, "2", BoxKeyAction::Drop},
        {Qt::Key_X, Qt::MetaModifier, "x", BoxKeyAction::Drop},
        {Qt::Key_7, Qt::NoModifier, "7", BoxKeyAction::Type},
        {Qt::Key_Backspace, Qt::NoModifier, "\b", BoxKeyAction::Type},
        {Qt::Key_K, ctrl, "\x0b", BoxKeyAction::Type}, // a control code the filters drop
        {Qt::Key_Escape, Qt::ShiftModifier, "\x1b", BoxKeyAction::Type},
    };
    for (const KeyCase& c : table) {
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, c.text);
        EXPECT_EQ(KeyActionOf(event), c.action)
            << QKeySequence(c.key | c.modifiers).toString().toStdString();
    }
}

TEST(BoxKeys, PastedCharactersPassTheCharacterFilter) {
    const std::vector<std::tuple<ValueKind, QString, QString>> table{
        {ValueKind::Integer, "abc12.5x", "125"},
        {ValueKind::Integer, "-1 000\t000", "1000000"},
        {ValueKind::Decimal, "-1-2.5x", "-1-2.5"},
        {ValueKind::Name, "a b-c.d_9", "abcd_9"},
        {ValueKind::Name, QString::fromUtf8("\xC3\xA9t\xC3\xA9\xE2\x82\xAC\xF0\x9F\x94\xAB"), "t"},
        {ValueKind::Integer, "\b1\r\n2", "12"},
    };
    for (const auto& [kind, pasted, kept] : table)
        EXPECT_EQ(KeptCharacters(kind, pasted), kept) << pasted.toStdString();
}

class BoxEditing : public WindowTest {
protected:
    BoxEditing() { LoadFile(Record("GUN") + "\r\n"); }

    // Shows the box's page and clicks into the box.
    QLineEdit* EnterBox(const char* name) {
        ShowPageOf(name);
        ClickInto(name);
        return Edit(name);
    }

    // Chooses an entry of the box's own menu, opened with a right click, by
    // its underlined letter.
    void ChooseFromBoxMenu(QLineEdit* box, Qt::Key letter) {
        bool shown = false;
        QTimer answer;
        answer.setSingleShot(true);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            shown = menu != nullptr;
            if (!menu)
                return;
            QTest::keyClick(menu, letter);
            if (menu->isVisible()) {
                ADD_FAILURE() << "the menu has no enabled entry for the letter";
                menu->close();
            }
        });
        answer.start(0);
        ClickOn(box, box->rect().center(), Qt::RightButton);
        EXPECT_TRUE(shown);
        Activate(); // the offscreen platform activates no window after the menu
    }
};

// The three kinds of box, each with a value of its kind.
const std::vector<std::pair<const char*, QString>> BoxesOfEachKind{
    {"edSpeed", "-1.0"}, {"edRate", "1"}, {"edAnimation1", "WEAPON_AK_body"}};

TEST_F(BoxEditing, ClipboardAndUndoKeysWorkInEveryKindOfBox) {
    // A decimal box keeps only a leading minus of what is pasted twice.
    const std::vector<std::tuple<const char*, QString, QString>> table{
        {"edSpeed", "-1.0", "-1.01.0"},
        {"edRate", "1", "11"},
        {"edAnimation1", "WEAPON_AK_body", "WEAPON_AK_bodyWEAPON_AK_body"}};
    for (const auto& [name, value, twice] : table) {
        QLineEdit* box = EnterBox(name);
        QApplication::clipboard()->clear();
        Press(Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(box->selectedText(), value) << name;
        Press(Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), value) << name;
        Press(Qt::Key_X, Qt::ControlModifier);
        EXPECT_EQ(box->text(), "") << name;
        Press(Qt::Key_V, Qt::ControlModifier);
        Press(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), twice) << name;
        Press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(box->text(), value) << name;
        Press(Qt::Key_Z, Qt::ControlModifier);
        Press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(box->text(), value) << name; // the cut undone
        Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(box->text(), "") << name;
        Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(box->text(), value) << name;
    }
}

TEST_F(BoxEditing, PastedTextKeepsOnlyWhatTheBoxWouldTake) {
    const std::vector<std::pair<const char*, std::function<void(QLineEdit*)>>> ways{
        {"Ctrl+V",
         [this](QLineEdit*) {
             Press(Qt::Key_V, Qt::ControlModifier);
         }},
        {"Shift+Insert",
         [this](QLineEdit*) {
             Press(Qt::Key_Insert, Qt::ShiftModifier);
         }},
        {"menu",
         [this](QLineEdit* box) {
             ChooseFromBoxMenu(box, Qt::Key_P);
         }},
    };
    struct PasteCase {
        const char* box;
        QString pasted;
        QString result; // over the whole text
    };
    const std::vector<PasteCase> cases{
        {"edReload", "abc12.5x", "125"},
        {"edSpeed", "-1-2.5x", "-12.5"},
        {"edSpeed", "5-", "5"},
        {"edAnimation1", "a b-c.d", "abcd"},
        {"edRate",
         QString::fromUtf8("\xC3\xA9"
                           "1\xE2\x82\xAC"
                           "2\t3"),
         "123"},
    };
    for (const auto& [way, paste] : ways) {
        for (const PasteCase& c : cases) {
            QLineEdit* box = EnterBox(c.box);
            QApplication::clipboard()->setText(c.pasted);
            box->selectAll();
            paste(box);
            EXPECT_EQ(box->text(), c.result) << way << " " << c.box;
        }
    }
}

// As when typed, refused characters leave the box as it was: a selection
// stays.
TEST_F(BoxEditing, TextWithNothingTheBoxTakesChangesNothing) {
    QLineEdit* box = EnterBox("edReload");
    QApplication::clipboard()->setText("abc");
    box->selectAll();
    Press(Qt::Key_V, Qt::ControlModifier);
    ChooseFromBoxMenu(box, Qt::Key_P);
    EXPECT_EQ(box->text(), "1000");
    EXPECT_EQ(box->selectedText(), "1000");
}

TEST_F(BoxEditing, AFilteredPasteIsUndoneOnItsOwn) {
    QLineEdit* box = EnterBox("edReload");
    Press(Qt::Key_End);
    Type("12");
    QApplication::clipboard()->setText("3x4");
    Press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), "10001234");
    Type("5");
    EXPECT_EQ(box->text(), "100012345");
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box->text(), "10001234");
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box->text(), "100012");
    Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(box->text(), "10001234");
}

// A minus that the box would not keep is never typed, so the box's history
// stays whole; a character typed before a leading minus leaves the minus,
// which the value held, and is undone on its own.
TEST_F(BoxEditing, TheMinusRuleKeepsTheUndoHistory) {
    QLineEdit* box = EnterBox("edSpeed");
    Press(Qt::Key_End);
    Type("5");
    Press(Qt::Key_Left);
    Type("-");
    EXPECT_EQ(box->text(), "-1.05");
    EXPECT_EQ(box->cursorPosition(), 4);
    Press(Qt::Key_Home);
    Type("7");
    EXPECT_EQ(box->text(), "7-1.05");
    EXPECT_EQ(box->cursorPosition(), 1);
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box->text(), "-1.05");
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box->text(), "-1.0");
}

// A value shown from the file passes no filter unless the user edits it:
// not when something is pasted beside it that the box refuses, nor when undo
// brings it back.
TEST_F(BoxEditing, AShownValueStaysAsItIs) {
    const std::string line = "EXP INSTANT_HIT 1e-3 1 1 1 1 2e-5 -1.0 -1.0 -1.0 0.6 -0.04 0.1 A "
                             "null 1 1 1 1 171 64";
    LoadFile(line + "\r\n", "exp.dat");
    QLineEdit* box = EnterBox("edRange");
    QApplication::clipboard()->setText("e");
    Press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), "1e-3");
    QApplication::clipboard()->setText("5");
    Press(Qt::Key_A, Qt::ControlModifier);
    Press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), "5");
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box->text(), "1e-3");
    ChooseFromBoxMenu(box, Qt::Key_R); // Redo
    EXPECT_EQ(box->text(), "5");
    ChooseFromBoxMenu(box, Qt::Key_U); // Undo
    EXPECT_EQ(box->text(), "1e-3");
    Leave();
    EXPECT_EQ(Lines(), std::vector<std::string>{line});
}

TEST_F(BoxEditing, EscapePutsBackTheValueOfTheLineAndWritesNothing) {
    for (const auto& [name, value] : BoxesOfEachKind) {
        QLineEdit* box = EnterBox(name);
        Press(Qt::Key_End);
        Type("9");
        // Leaving the box before writes back, which counts as a change.
        const bool modified = Document().Modified();
        Press(Qt::Key_Escape);
        EXPECT_EQ(box->text(), value) << name;
        EXPECT_EQ(window->focusWidget(), box) << name;
        EXPECT_EQ(Document().Modified(), modified) << name;
    }
    EXPECT_EQ(Lines(), std::vector<std::string>{Record("GUN")});
    // After a write-back the line holds the written value.
    QLineEdit* box = EnterBox("edRate");
    Type("2");
    Leave();
    ClickInto("edRate");
    Type("3");
    Press(Qt::Key_Escape);
    EXPECT_EQ(box->text(), "12");
}

// Alt and Meta with a character type nothing into a box; Alt with a digit of
// a page shows that page.
TEST_F(BoxEditing, AltAndMetaCombinationsTypeNothing) {
    const std::vector<QKeyCombination> keys{
        Qt::AltModifier | Qt::Key_C, Qt::AltModifier | Qt::Key_7, Qt::AltModifier | Qt::Key_Minus,
        Qt::MetaModifier | Qt::Key_C, Qt::AltModifier | Qt::ShiftModifier | Qt::Key_A};
    for (const auto& [name, value] : BoxesOfEachKind) {
        QLineEdit* box = EnterBox(name);
        for (const QKeyCombination key : keys)
            Press(key.key(), key.keyboardModifiers());
        EXPECT_EQ(box->text(), value) << name;
    }
    QLineEdit* box = EnterBox("edRate");
    Press(Qt::Key_2, Qt::AltModifier);
    EXPECT_EQ(box->text(), "1");
    EXPECT_EQ(Page(), 1);
}

// A middle click pastes the selection where the platform has one (X11).
TEST_F(BoxEditing, AMiddleClickPastesTheSelectionThroughTheFilter) {
    if (!QApplication::clipboard()->supportsSelection())
        GTEST_SKIP() << "this platform has no selection to paste";
    QLineEdit* box = EnterBox("edReload");
    QApplication::clipboard()->setText("x2 y", QClipboard::Selection);
    ClickOn(box, QPoint(box->width() - 4, box->height() / 2), Qt::MiddleButton);
    EXPECT_EQ(box->text(), "10002");
}

} // namespace
