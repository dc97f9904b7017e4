// The file keys from the other windows of the table: All Weapons, Check
// Errors and Show Changes save, and ask, as the main window does, and show
// when the table is saved.

#include "lists/weaponrowswindow.h"
#include "windowtest.h"

namespace {

struct OtherWindow {
    const char* name;
    Qt::Key key; // the main window's key that opens it
    Qt::KeyboardModifiers modifiers;
    const char* title; // as set, with the mark of unsaved changes
};

void PrintTo(const OtherWindow& other, std::ostream* os) {
    *os << other.name;
}

class FileKeys : public WindowTest, public testing::WithParamInterface<OtherWindow> {
protected:
    // Opens the window with its key; it comes up active.
    QWidget* Open() {
        Press(GetParam().key, GetParam().modifiers);
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->isVisible() && top->windowTitle().startsWith(GetParam().title) &&
                top != window) {
                EXPECT_TRUE(QTest::qWaitForWindowActive(top));
                return top;
            }
        }
        ADD_FAILURE() << "no " << GetParam().name << " window";
        return nullptr;
    }

    void PressIn(QWidget* other, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(other->windowHandle(), key, modifiers);
    }
};

TEST_P(FileKeys, CtrlSSavesAndTheWindowShowsTheTableSaved) {
    const QString path = LoadFile(Record("AK47") + "\r\n" + Record("M16") + "\r\n");
    ShowPageOf("edDamage");
    Retype("edDamage", "40");
    Leave();
    Click("sbMain");
    QWidget* other = Open();
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->isWindowModified());
    PressIn(other, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Saved(path), WrittenFile(Lines()));
    EXPECT_NE(Saved(path).find(" 40 "), std::string::npos);
    EXPECT_FALSE(Document().Modified());
    EXPECT_FALSE(other->isWindowModified());
    EXPECT_TRUE(dialogs->messages.empty());
}

// Close File from the other window asks about the unsaved changes as the
// main window does; Cancel keeps everything.
TEST_P(FileKeys, CtrlWAsksAboutUnsavedChanges) {
    LoadFile(Record("AK47") + "\r\n");
    MakeAChange();
    QWidget* other = Open();
    ASSERT_NE(other, nullptr);
    dialogs->answers = {MessageAnswer::Cancel};
    PressIn(other, Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(dialogs->MessageTexts(),
              std::vector<QString>{"Do you wish to save changes to 'weapon.dat'"});
    EXPECT_TRUE(Document().Modified());
    EXPECT_EQ(Lines(), std::vector<std::string>{Record("AK47")});
}

INSTANTIATE_TEST_SUITE_P(
    Windows, FileKeys,
    testing::Values(OtherWindow{"AllWeapons", Qt::Key_T, Qt::ControlModifier, "All Weapons - "},
                    OtherWindow{"CheckErrors", Qt::Key_E, Qt::ControlModifier, "Check Errors"},
                    OtherWindow{"ShowChanges", Qt::Key_F7, Qt::NoModifier, "Show Changes"}),
    [](const testing::TestParamInfo<OtherWindow>& info) { return std::string(info.param.name); });

} // namespace
