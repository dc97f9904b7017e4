// Check Errors: the list of the checker's findings on the open table, beside
// the main window, and the way from a finding to its field.

#include "lists/weaponrowswindow.h"
#include "tokenizer.h"
#include "windowtest.h"

#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QTreeView>

namespace {

using weapondata::GetToken;
using weapondata::SetToken;

const QString FireTypeBurst = "fire type 'BURST' is not one of MELEE, INSTANT_HIT, PROJECTILE, "
                              "AREA_EFFECT; the editor shows it as Melee and keeps it unless "
                              "another fire type is chosen";
const QString FlagsAbc = "Flags value 'abc' is not a 32-bit integer (decimal, or hexadecimal "
                         "after $, x or 0x); the editor cannot show its flags and keeps it unless "
                         "a flag is changed";

// The failure box when ZED's Flags are to be shown.
const std::vector<QString> UnreadableFlags{"'abc' is not a valid integer value."};

const QString RefusedAk47 = "identifier 'AK-47' would be refused by Add and Rename. An identifier "
                            "has 1 to 14 characters: A to Z, 0 to 9 and _.";

// A table with one finding of each kind, each on a weapon of its own.
const std::string Problems = "# comment\r\n" + Record("AK47") + "\r\n" + Record("ak47") + "\r\n" +
                             Record("KNIFE", "BURST") + "\r\n" + Record("ZED", "MELEE", "abc") +
                             "\r\n" + Record("AK-47") + "\r\n";

class CheckErrors : public WindowTest {
protected:
    WeaponRowsWindow* Findings() const { return window->findChild<WeaponRowsWindow*>(); }
    QTreeView* List() const { return Findings()->findChild<QTreeView*>(); }

    // Ctrl+E, and the list is the active window.
    void Open() {
        Press(Qt::Key_E, Qt::ControlModifier);
        ASSERT_NE(Findings(), nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(Findings()));
    }

    // Keys go to the list's window.
    void PressInList(Qt::Key key) { QTest::keyClick(Findings()->windowHandle(), key); }

    // The rows listed once the list has followed the edits made so far: it
    // does so when the event loop runs again.
    const std::vector<WeaponRow>& Listed() const {
        QCoreApplication::processEvents();
        return Findings()->Rows();
    }

    // Each row as the list shows it: weapon, line, field and text, between
    // bars.
    QStringList Shown() const {
        QCoreApplication::processEvents();
        QStringList rows;
        const QAbstractItemModel* model = List()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < model->columnCount(); ++column) {
                if (!List()->isColumnHidden(column))
                    cells << model->index(row, column).data().toString();
            }
            rows << cells.join('|');
        }
        return rows;
    }

    QString NoneText() const {
        for (const QLabel* label : Findings()->findChildren<QLabel*>()) {
            if (label->isVisible() && label->text().startsWith("No "))
                return label->text();
        }
        return QString();
    }

    // The main window is active again.
    void ExpectBackInTheMainWindow() {
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        EXPECT_TRUE(Findings()->isVisible()); // the list stays open beside it
    }
};

TEST_F(CheckErrors, OnACleanTable) {
    LoadFile(Record("AK47") + "\r\n" + Record("knife", "MELEE") + "\r\n");
    Open();
    EXPECT_EQ(NoneText(), "No problems found.");
    EXPECT_FALSE(List()->isVisible());
    EXPECT_EQ(Findings()->windowTitle(), "Check Errors[*]");
    EXPECT_FALSE(Document().Modified());
    EXPECT_TRUE(dialogs->messages.empty());
}

// One finding of each kind, weapon by weapon in the table's order, each with
// its line in the file and the field it is about.
TEST_F(CheckErrors, ListsEachKindOfFindingWithItsField) {
    LoadFile(Problems);
    Open();
    EXPECT_EQ(Shown(), (QStringList{
                           "ak47|3|Identifier|identifier 'ak47' differs only in case from 'AK47' "
                           "on line 2",
                           "KNIFE|4|FireType|" + FireTypeBurst,
                           "ZED|5|Flags|" + FlagsAbc,
                           "AK-47|6|Identifier|" + RefusedAk47,
                       }));
    EXPECT_EQ(List()->model()->headerData(3, Qt::Horizontal).toString(), "Problem");
}

// Check Errors on a table unchanged since it was loaded and armorist-check on
// its file name the same lines in the same words; Check Errors adds only the
// identifiers that Add and Rename would refuse.
TEST_F(CheckErrors, NamesTheLinesThatTheCheckerNamesInTheFile) {
    const std::string speed = weapondata::SetToken(Record("SLOW"), weapondata::Speed, "1.2.3");
    const std::vector<std::pair<const char*, std::string>> files{
        {"CommentsAndEmptyLines", "# Weapons\r\n#\r\n\r\n" + Record("PISTOL") +
                                      "\r\n# heavy ones\r\n" + Record("pistol") + "\r\n\r\n" +
                                      Record("KNIFE", "BURST") + "\r\n\r\nENDWEAPONDATA\r\n"},
        {"LoneLineFeeds", "# a\n\n" + Record("AK47") + "\n# b\n" + Record("AK47", "BURST") + "\n"},
        {"LoneCarriageReturns",
         "\r# a\r" + Record("AK47") + "\r\r" + Record("ak47", "Melee") + "\r"},
        {"MixedBreaks",
         "# a\r\n\n" + Record("AK47") + "\r\r\n" + Record("ZED", "MELEE", "abc") + "\n\r" + speed},
        {"AfterTheTerminator",
         Record("A") + "\r\nENDWEAPONDATA\r\n# after it\r\n" + Record("a") + "\r\n"},
        {"AllKinds", "# t\r\n" + Record("AK-47") + "\r\n" + Record("B", "x", "$1G") + "\r\n" +
                         Record("AK-47") + "\r\n" + speed + "\r\n"},
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        const QString path = LoadFile(bytes);
        ASSERT_TRUE(dialogs->messages.empty());
        Open();
        QStringList listed;
        for (const WeaponRow& row : Listed()) {
            if (!row.text.contains("would be refused by Add and Rename"))
                listed << QString::number(row.line) + ": " + row.text;
        }
        QProcess checker;
        checker.start(ARMORIST_CHECK_PROGRAM, {path});
        ASSERT_TRUE(checker.waitForFinished(30000));
        QStringList checked;
        const QString prefix = path + ":";
        for (const QString& line :
             QString::fromLatin1(checker.readAllStandardOutput()).split('\n')) {
            if (line.startsWith(prefix) && line.contains(": warning: "))
                checked << line.mid(prefix.size()).replace(": warning: ", ": ");
        }
        EXPECT_FALSE(checked.isEmpty());
        EXPECT_EQ(listed, checked);
        PressInList(Qt::Key_Escape);
        Activate();
    }
}

// A weapon changed since the load has no line any more; it is named by its
// identifier, also where another finding names it. A list that names no
// line has no column for lines.
TEST_F(CheckErrors, AChangedWeaponIsNamedByItsIdentifierOnly) {
    LoadFile("# t\r\n" + Record("AK47") + "\r\n" + Record("ak47") + "\r\n" +
             Record("KNIFE", "BURST") + "\r\n");
    Choose("AK47");
    Click("sbFiring");
    Retype("edDamage", "25");
    Leave();
    Open();
    EXPECT_EQ(Shown(),
              (QStringList{"ak47|3|Identifier|identifier 'ak47' differs only in case from 'AK47'",
                           "KNIFE|4|FireType|" + FireTypeBurst}));
    Activate();
    dialogs->texts = {QString("gun")};
    Choose("ak47");
    Click("sbRename");
    EXPECT_EQ(Shown(), QStringList{"KNIFE|4|FireType|" + FireTypeBurst});
    Choose("KNIFE");
    Click("sbGeneral");
    Retype("edReload", "5");
    Leave();
    EXPECT_EQ(Shown(), QStringList{"KNIFE|FireType|" + FireTypeBurst});
}

// A choice made for the shown weapon and not yet left counts.
TEST_F(CheckErrors, SeesTheShownWeaponAsItWouldBeSaved) {
    LoadFile(Record("KNIFE", "BURST") + "\r\n");
    Click("sbFiring");
    ChooseFromList("cbFireType", "Projectile");
    Click("sbMain");
    Click("sbCheckErrors");
    ASSERT_TRUE(QTest::qWaitForWindowActive(Findings()));
    EXPECT_EQ(NoneText(), "No problems found.");
    EXPECT_EQ(GetToken(Lines()[0], weapondata::FireType), "PROJECTILE");
}

TEST_F(CheckErrors, ListsEveryFinding) {
    std::string table;
    for (int i = 0; i < 100; ++i)
        table += Record("W" + std::to_string(i), "BURST") + "\r\n";
    LoadFile(table);
    Open();
    const QStringList rows = Shown();
    ASSERT_EQ(rows.size(), 100);
    EXPECT_EQ(rows.front(), "W0|1|FireType|" + FireTypeBurst);
    EXPECT_EQ(rows.back(), "W99|100|FireType|" + FireTypeBurst);
}

// Ctrl+E, Down, Enter: the weapon of the second finding, the page of its
// field and the focus in the field's control; and so for each finding.
TEST_F(CheckErrors, EnterShowsTheFindingsWeaponAndField) {
    struct Shows {
        const char* weapon;
        int page;
        const char* control;
    };
    const std::vector<Shows> table{
        {"ak47", 0, "cbWeapon"},
        {"KNIFE", 2, "cbFireType"},
        {"ZED", 4, "cbUSE_GRAVITY"},
        {"AK-47", 0, "cbWeapon"},
    };
    LoadFile(Problems);
    Click("sbGeneral");
    for (std::size_t row = 0; row < table.size(); ++row) {
        Open();
        PressInList(Qt::Key_Home);
        for (std::size_t down = 0; down < row; ++down)
            PressInList(Qt::Key_Down);
        PressInList(Qt::Key_Return);
        ExpectBackInTheMainWindow();
        EXPECT_EQ(Selector()->currentText(), table[row].weapon) << row;
        EXPECT_EQ(Page(), table[row].page) << row;
        EXPECT_EQ(QApplication::focusWidget(), Widget(table[row].control)) << row;
    }
    // ZED's Flags cannot be shown, as when it is chosen in the selector.
    EXPECT_EQ(dialogs->MessageTexts(), UnreadableFlags);
    // The second finding's fire type is shown as the table holds it.
    Open();
    PressInList(Qt::Key_Home);
    PressInList(Qt::Key_Down);
    PressInList(Qt::Key_Return);
    EXPECT_EQ(Widget<QComboBox>("cbFireType")->currentText(), "Melee");
    EXPECT_EQ(Edit("edRange")->text(), "75.0");
}

TEST_F(CheckErrors, ADoubleClickOnARowShowsItsField) {
    LoadFile(Problems);
    Open();
    const QModelIndex zed = List()->model()->index(2, 0);
    const QPoint place = List()->visualRect(zed).center();
    QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, place);
    ExpectBackInTheMainWindow();
    EXPECT_EQ(Selector()->currentText(), "ZED");
    EXPECT_EQ(Page(), 4);
    EXPECT_EQ(QApplication::focusWidget(), Widget("cbUSE_GRAVITY"));
    EXPECT_EQ(dialogs->MessageTexts(), UnreadableFlags);
}

// A row whose field is in a box puts the focus there with the value
// selected, ready to be typed over.
TEST_F(CheckErrors, AFieldInABoxIsEnteredWithItsValueSelected) {
    LoadFile(Record("AK47") + "\r\n" + Record("B") + "\r\n");
    Open();
    Findings()->close();
    // A list of its own, as another command would fill it.
    WeaponRowsWindow list(
        {"Changes", QString(), "Change", "No changes."},
        [] {
            return std::vector<WeaponRow>{{"B", 0, weapondata::Damage, "Damage 19 was 20", 1}};
        },
        window);
    QObject::connect(&list, &WeaponRowsWindow::RowChosen, window,
                     [this](const WeaponRow& row) { editor->ShowWeaponField(row); });
    list.Open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    QTest::keyClick(list.windowHandle(), Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_EQ(Selector()->currentText(), "B");
    EXPECT_EQ(Page(), 2);
    EXPECT_EQ(QApplication::focusWidget(), Edit("edDamage"));
    EXPECT_EQ(Edit("edDamage")->selectedText(), "19");
}

TEST_F(CheckErrors, EscapeClosesTheList) {
    LoadFile(Problems);
    Open();
    PressInList(Qt::Key_Escape);
    EXPECT_FALSE(Findings()->isVisible());
    // Ctrl+E opens it again.
    Activate();
    Open();
    EXPECT_TRUE(Findings()->isVisible());
}

// While it is open, the list follows the table: a finding put right goes,
// one made comes, and the user stays on the row they were on.
TEST_F(CheckErrors, TheListFollowsTheTableWhileItIsOpen) {
    LoadFile(Problems);
    Open();
    PressInList(Qt::Key_Home);
    PressInList(Qt::Key_Down);
    PressInList(Qt::Key_Return); // KNIFE's fire type
    ExpectBackInTheMainWindow();
    ChooseFromList("cbFireType", "Projectile");
    Press(Qt::Key_Tab);
    EXPECT_EQ(Listed().size(), 3u);
    EXPECT_FALSE(Shown().join('\n').contains("BURST"));

    dialogs->texts = {QString("ak47_2")};
    Choose("ak47");
    Click("sbRename");
    EXPECT_EQ(Listed().size(), 2u);
    EXPECT_FALSE(Shown().join('\n').contains("differs only in case"));

    // The current row stays the one it was.
    Activate();
    Open();
    PressInList(Qt::Key_End);
    ASSERT_EQ(List()->currentIndex().row(), 1);
    Activate();
    Choose("ZED");
    Click("sbFlags");
    Toggle("cbHEAVY"); // the flags are now a number again
    Press(Qt::Key_Tab);
    EXPECT_EQ(Shown(), QStringList{"AK-47|6|Identifier|" + RefusedAk47});
    EXPECT_EQ(List()->currentIndex().row(), 0);
}

// Without weapons there is nothing to check: the list goes with its button.
TEST_F(CheckErrors, TheListClosesWithTheTable) {
    LoadFile(Problems);
    Open();
    Activate();
    Press(Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(Findings()->isVisible());
}

// A value typed for the shown weapon, and not yet left when the user went to
// the list, goes to that weapon before another is shown.
TEST_F(CheckErrors, AValueTypedBeforeGoingToTheListIsKept) {
    LoadFile(Problems);
    Open();
    Activate();
    Choose("AK47");
    Click("sbFiring");
    Retype("edDamage", "25");
    QApplication::setActiveWindow(Findings()); // the user clicks on the list
    ASSERT_TRUE(QTest::qWaitForWindowActive(Findings()));
    PressInList(Qt::Key_Home);
    PressInList(Qt::Key_Return);
    ExpectBackInTheMainWindow();
    EXPECT_EQ(Selector()->currentText(), "ak47");
    EXPECT_EQ(GetToken(Lines()[0], weapondata::Damage), "25");
    EXPECT_EQ(GetToken(Lines()[1], weapondata::Damage), "19");
}

// The list follows an edit that leaves the focus where it is: a flag
// ticked, a fire type chosen by typing in its list.
TEST_F(CheckErrors, TheListFollowsEditsThatKeepTheFocus) {
    LoadFile(Record("AK47") + "\r\n" + Record("KATANA", "BURST", "12x") + "\r\n");
    Choose("KATANA");
    Open();
    EXPECT_EQ(Listed().size(), 2u);
    Activate();
    Click("sbFlags");
    Toggle("cbHEAVY");
    EXPECT_EQ(GetToken(Lines()[1], weapondata::Flags), "512");
    ASSERT_EQ(Listed().size(), 1u) << "the Flags finding is gone";
    ShowPageOf("cbFireType");
    auto* fireType = Widget<QComboBox>("cbFireType");
    ClickOn(fireType);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fireType->view()->window()));
    QTest::keyClick(fireType->view(), Qt::Key_P); // Projectile
    QTest::keyClick(fireType->view(), Qt::Key_Return);
    EXPECT_EQ(fireType->currentText(), "Projectile");
    Activate();
    EXPECT_EQ(GetToken(Lines()[1], weapondata::FireType), "PROJECTILE");
    EXPECT_TRUE(Listed().empty()) << "the fire type's finding is gone";
}

} // namespace
