// Show Changes: what a save would change in the file on disk, field by
// field, in a list beside the main window.

#include "lists/weaponrowswindow.h"
#include "tokenizer.h"
#include "windowtest.h"

#include <QLabel>
#include <QTreeView>
#include <filesystem>
#include <functional>

namespace {

class ShowChanges : public WindowTest {
protected:
    WeaponRowsWindow* Changes() const {
        for (WeaponRowsWindow* list : window->findChildren<WeaponRowsWindow*>()) {
            if (list->windowTitle() == "Show Changes[*]")
                return list;
        }
        return nullptr;
    }

    // F7, and the list is the active window.
    void Open() {
        Press(Qt::Key_F7);
        ASSERT_NE(Changes(), nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(Changes()));
    }

    // The texts of the rows, in order.
    QStringList Texts() const {
        QCoreApplication::processEvents(); // the list follows when the loop runs
        QStringList texts;
        for (const WeaponRow& row : Changes()->Rows())
            texts << row.text;
        return texts;
    }

    // The text shown in the place of the rows; empty while rows are listed.
    QString Notice() const {
        for (const QLabel* label : Changes()->findChildren<QLabel*>()) {
            if (label->isVisible() && label->wordWrap() && label->alignment() & Qt::AlignTop)
                return label->text();
        }
        return QString();
    }

    // Until the list has followed the disk, five seconds at most.
    bool WaitForNotice(const QString& notice) {
        for (int wait = 0; wait < 100 && Notice() != notice; ++wait)
            QTest::qWait(50);
        return Notice() == notice;
    }

    bool SaysNoChanges() const {
        QCoreApplication::processEvents();
        for (const QLabel* label : Changes()->findChildren<QLabel*>()) {
            if (label->isVisible() && label->text() == "No changes.")
                return true;
        }
        return false;
    }
};

TEST_F(ShowChanges, ListsWhatASaveWouldChangeAndFollowsTheTable) {
    LoadFile("# made by hand\r\n" + Record("AK47") + "\r\n" + Record("KNIFE", "MELEE") + "\r\n");
    Open();
    EXPECT_TRUE(SaysNoChanges()) << "comments and the header are no change";
    Activate();

    ShowPageOf("edDamage");
    Retype("edDamage", "40"); // still typed when F7 comes: written back first
    Open();
    EXPECT_EQ(Texts(), QStringList{"AK47: Damage: 19 -> 40"});
    EXPECT_EQ(Changes()->Rows()[0].line, 4); // in the file as a save writes it
    Activate();

    dialogs->texts.push_back("M16");
    Press(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    dialogs->answers.push_back(MessageAnswer::Yes);
    Choose("KNIFE");
    Press(Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
    Activate();
    EXPECT_EQ(Texts(), (QStringList{"AK47: Damage: 19 -> 40", "added M16", "removed KNIFE"}))
        << "the open list follows the table";

    Click("sbMain");
    Click("sbSave");
    EXPECT_TRUE(SaysNoChanges());
}

struct DiskCase {
    const char* name;
    std::function<void(const std::string& path)> change;
    QString notice;
};

void PrintTo(const DiskCase& c, std::ostream* os) {
    *os << c.name;
}

class ShowChangesOfTheDisk : public ShowChanges, public testing::WithParamInterface<DiskCase> {};

// While the list is open another program changes the file: the list tells
// so in the place of its rows, also after an edit, never "No changes.".
TEST_P(ShowChangesOfTheDisk, TellsInThePlaceOfTheRows) {
    const QString path = LoadFile(Record("AK47") + "\r\n");
    Open();
    EXPECT_TRUE(SaysNoChanges());
    Activate();
    GetParam().change(path.toStdString());
    EXPECT_TRUE(WaitForNotice(GetParam().notice)) << Notice().toStdString();
    EXPECT_FALSE(SaysNoChanges());
    MakeAChange();
    EXPECT_EQ(Notice(), GetParam().notice);
    EXPECT_TRUE(Changes()->Rows().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShowChangesOfTheDisk,
    testing::Values(
        DiskCase{"Broken",
                 [](const std::string& path) { testsupport::WriteBytes(path, "broken line\r\n"); },
                 "'weapon.dat' has been changed by another program since it was loaded; it does "
                 "not load as a weapon table now; a save would write over its changes."},
        DiskCase{"Conflicted",
                 [](const std::string& path) {
                     testsupport::WriteBytes(path, "<<<<<<< ours\r\n" + Record("AK47") +
                                                       "\r\n||||||| base\r\n=======\r\n>>>>>>> "
                                                       "theirs\r\n");
                 },
                 "'weapon.dat' has been changed by another program since it was loaded; it now "
                 "holds a merge conflict; a save would write over its changes."},
        DiskCase{"ChangedByAnotherProgram",
                 [](const std::string& path) {
                     testsupport::WriteBytes(path, Record("THEIRS") + "\r\n");
                 },
                 "'weapon.dat' has been changed by another program since it was loaded; a save "
                 "would write over its changes."},
        DiskCase{"Gone", [](const std::string& path) { std::filesystem::remove(path); },
                 "'weapon.dat' is gone from the disk; a save writes it anew with the whole "
                 "table."},
        DiskCase{"Folder",
                 [](const std::string& path) {
                     std::filesystem::remove(path);
                     std::filesystem::create_directory(path);
                 },
                 "'weapon.dat' on disk cannot be read now: is a folder, not a file. A save would "
                 "replace it or fail."}),
    [](const testing::TestParamInfo<DiskCase>& info) { return std::string(info.param.name); });

// As armorist-table diff refuses such a table: which weapons belong together
// would be a guess.
TEST_F(ShowChanges, AnIdentifierTwiceUpToCaseIsRefused) {
    LoadFile(Record("AK47") + "\r\n" + Record("ak47") + "\r\n");
    Open();
    EXPECT_EQ(Notice(), "Nothing is compared: identifier 'ak47' on line 2 of the file on disk "
                        "differs only in case from 'AK47' on line 1; weapons are matched by "
                        "identifier, so each must be unique up to case.");
    EXPECT_TRUE(Changes()->Rows().empty());
}

TEST_F(ShowChanges, AnUntitledTableIsEveryWeaponAdded) {
    Click("sbNew");
    dialogs->texts.push_back("A");
    Click("sbAdd");
    dialogs->texts.push_back("B");
    Click("sbAdd");
    Open();
    EXPECT_EQ(Texts(), (QStringList{"added A", "added B"}));
}

// Enter on a row shows the field of the weapon's own line, found from where a
// save would write it.
TEST_F(ShowChanges, EnterOnARowShowsItsWeaponsField) {
    LoadFile(Record("AK47") + "\r\n" + Record("B") + "\r\n" + Record("C") + "\r\n");
    Choose("C");
    ShowPageOf("edDamage");
    Retype("edDamage", "40");
    Leave();
    Choose("AK47");
    Open();
    ASSERT_EQ(Texts(), QStringList{"C: Damage: 19 -> 40"});
    QTest::keyClick(Changes()->windowHandle(), Qt::Key_Home);
    QTest::keyClick(Changes()->windowHandle(), Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_EQ(Selector()->currentText(), "C");
    EXPECT_EQ(QApplication::focusWidget(), Edit("edDamage"));
    EXPECT_EQ(Edit("edDamage")->text(), "40");
}

} // namespace
