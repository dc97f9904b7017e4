// Show Changes: what a save would change in the file on disk, field by
// field, in a list beside the main window.

#include "tokenizer.h"
#include "lists/weaponrowswindow.h"
#include "windowtest.h"

#include <QLabel>
#include <QTreeView>

namespace {

class ShowChanges : public WindowTest {
protected:
    WeaponRowsWindow* Changes() const {
        for (WeaponRowsWindow* list : window->findChildren<WeaponRowsWindow*>()) {
            if (list->windowTitle() == "Show Changes")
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
        QStringList texts;
        for (const WeaponRow& row : Changes()->Rows())
            texts << row.text;
        return texts;
    }

    bool SaysNoChanges() const {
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

TEST_F(ShowChanges, AnUntitledTableIsEveryWeaponAdded) {
    Click("sbNew");
    dialogs->texts.push_back("A");
    Click("sbAdd");
    dialogs->texts.push_back("B");
    Click("sbAdd");
    Open();
    EXPECT_EQ(Texts(), (QStringList{"added A", "added B"}));
}

} // namespace
