// Editing in the record boxes with the usual keys: the clipboard, undo and
// redo, Escape; pasted text passes the box's filters as typed text does.

#include "inputfilters.h"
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
    QLineEdit* ClickInto(const char* name) {
        QLineEdit* box = Edit(name);
        const QString page = box->parentWidget()->objectName(); // "pgGeneral"
        Click(("sb" + page.mid(2)).toLatin1().constData());
        QTest::mouseClick(box, Qt::LeftButton);
        EXPECT_EQ(window->focusWidget(), box) << name;
        return box;
    }

    // Chooses an entry of the box's own menu, opened with a right click, by
    // its underlined letter. The click goes through the window, which turns
    // it into the request for the menu.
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
        QTest::mouseClick(window->windowHandle(), Qt::RightButton, {},
                          box->mapTo(window.get(), box->rect().center()));
        EXPECT_TRUE(shown);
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
        QLineEdit* box = ClickInto(name);
        QApplication::clipboard()->clear();
        Press(Qt::ControlModifier | Qt::Key_A);
        EXPECT_EQ(box->selectedText(), value) << name;
        Press(Qt::ControlModifier | Qt::Key_C);
        EXPECT_EQ(QApplication::clipboard()->text(), value) << name;
        Press(Qt::ControlModifier | Qt::Key_X);
        EXPECT_EQ(box->text(), "") << name;
        Press(Qt::ControlModifier | Qt::Key_V);
        Press(Qt::ControlModifier | Qt::Key_V);
        EXPECT_EQ(box->text(), twice) << name;
        Press(Qt::ControlModifier | Qt::Key_Z);
        EXPECT_EQ(box->text(), value) << name;
        Press(Qt::ControlModifier | Qt::Key_Z);
        Press(Qt::ControlModifier | Qt::Key_Z);
        EXPECT_EQ(box->text(), value) << name; // the cut undone
        Press(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Z);
        EXPECT_EQ(box->text(), "") << name;
        Press(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Z);
        EXPECT_EQ(box->text(), value) << name;
    }
}

TEST_F(BoxEditing, PastedTextKeepsOnlyWhatTheBoxWouldTake) {
    const std::vector<std::pair<const char*, std::function<void(QLineEdit*)>>> ways{
        {"Ctrl+V",
         [this](QLineEdit*) {
             Press(Qt::ControlModifier | Qt::Key_V);
         }},
        {"Shift+Insert",
         [this](QLineEdit*) {
             Press(Qt::ShiftModifier | Qt::Key_Insert);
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
            QLineEdit* box = ClickInto(c.box);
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
    QLineEdit* box = ClickInto("edReload");
    QApplication::clipboard()->setText("abc");
    box->selectAll();
    Press(Qt::ControlModifier | Qt::Key_V);
    ChooseFromBoxMenu(box, Qt::Key_P);
    EXPECT_EQ(box->text(), "1000");
    EXPECT_EQ(box->selectedText(), "1000");
}

TEST_F(BoxEditing, AFilteredPasteIsUndoneOnItsOwn) {
    QLineEdit* box = ClickInto("edReload");
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClicks(box, "12");
    QApplication::clipboard()->setText("3x4");
    Press(Qt::ControlModifier | Qt::Key_V);
    EXPECT_EQ(box->text(), "10001234");
    QTest::keyClicks(box, "5");
    EXPECT_EQ(box->text(), "100012345");
    Press(Qt::ControlModifier | Qt::Key_Z);
    EXPECT_EQ(box->text(), "10001234");
    Press(Qt::ControlModifier | Qt::Key_Z);
    EXPECT_EQ(box->text(), "100012");
    Press(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Z);
    EXPECT_EQ(box->text(), "10001234");
}

// A minus that the change filter would take out again is never typed, so
// the box's history stays whole; a character typed before a leading minus
// costs the minus in one step that can be undone.
TEST_F(BoxEditing, TheChangeFilterKeepsTheUndoHistory) {
    QLineEdit* box = ClickInto("edSpeed");
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClicks(box, "5");
    QTest::keyClick(box, Qt::Key_Left);
    QTest::keyClicks(box, "-");
    EXPECT_EQ(box->text(), "-1.05");
    EXPECT_EQ(box->cursorPosition(), 4);
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClicks(box, "7");
    EXPECT_EQ(box->text(), "71.05");
    EXPECT_EQ(box->cursorPosition(), 1);
    Press(Qt::ControlModifier | Qt::Key_Z);
    EXPECT_EQ(box->text(), "-1.05");
    Press(Qt::ControlModifier | Qt::Key_Z);
    EXPECT_EQ(box->text(), "-1.0");
}

// A value shown from the file passes no filter unless the user edits it:
// not when something is pasted beside it that the box refuses, nor when undo
// brings it back.
TEST_F(BoxEditing, AShownValueStaysAsItIs) {
    const std::string line = "EXP INSTANT_HIT 1e-3 1 1 1 1 2e-5 -1.0 -1.0 -1.0 0.6 -0.04 0.1 A "
                             "null 1 1 1 1 171 64";
    LoadFile(line + "\r\n", "exp.dat");
    QLineEdit* box = ClickInto("edRange");
    QApplication::clipboard()->setText("e");
    Press(Qt::ControlModifier | Qt::Key_V);
    EXPECT_EQ(box->text(), "1e-3");
    QApplication::clipboard()->setText("5");
    Press(Qt::ControlModifier | Qt::Key_A);
    Press(Qt::ControlModifier | Qt::Key_V);
    EXPECT_EQ(box->text(), "5");
    Press(Qt::ControlModifier | Qt::Key_Z);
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
        QLineEdit* box = ClickInto(name);
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClicks(box, "9");
        // Leaving the box before writes back, which counts as a change.
        const bool modified = Document().Modified();
        QTest::keyClick(box, Qt::Key_Escape);
        EXPECT_EQ(box->text(), value) << name;
        EXPECT_EQ(window->focusWidget(), box) << name;
        EXPECT_EQ(Document().Modified(), modified) << name;
    }
    EXPECT_EQ(Lines(), std::vector<std::string>{Record("GUN")});
    // After a write-back the line holds the written value.
    QLineEdit* box = ClickInto("edRate");
    QTest::keyClicks(box, "2");
    Leave();
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClicks(box, "3");
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(box->text(), "12");
}

// Alt and Meta with a character type nothing into a box; Alt with a digit of
// a page shows that page.
TEST_F(BoxEditing, AltAndMetaCombinationsTypeNothing) {
    const std::vector<QKeyCombination> keys{
        Qt::AltModifier | Qt::Key_C, Qt::AltModifier | Qt::Key_7, Qt::AltModifier | Qt::Key_Minus,
        Qt::MetaModifier | Qt::Key_C, Qt::AltModifier | Qt::ShiftModifier | Qt::Key_A};
    for (const auto& [name, value] : BoxesOfEachKind) {
        QLineEdit* box = ClickInto(name);
        for (const QKeyCombination key : keys)
            Press(key);
        EXPECT_EQ(box->text(), value) << name;
    }
    QLineEdit* box = ClickInto("edRate");
    Press(Qt::AltModifier | Qt::Key_2);
    EXPECT_EQ(box->text(), "1");
    EXPECT_EQ(Page(), 1);
}

// A middle click pastes the selection where the platform has one (X11).
TEST_F(BoxEditing, AMiddleClickPastesTheSelectionThroughTheFilter) {
    if (!QApplication::clipboard()->supportsSelection())
        GTEST_SKIP() << "this platform has no selection to paste";
    QLineEdit* box = ClickInto("edReload");
    QApplication::clipboard()->setText("x2 y", QClipboard::Selection);
    QTest::mouseClick(box, Qt::MiddleButton, {}, QPoint(box->width() - 4, box->height() / 2));
    EXPECT_EQ(box->text(), "10002");
}

} // namespace
