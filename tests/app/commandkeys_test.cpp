// The keys of the commands of every window, pressed in every window of the
// table: each does the same wherever the focus is, also in a text box,
// whose own editing keys stay its own.

#include "chart/chartwindow.h"
#include "lists/checkerrorswindow.h"
#include "lists/showchangeswindow.h"
#include "resolve/resolvewindow.h"
#include "tablemerge.h"
#include "weaponfile.h"
#include "weaponlines.h"
#include "windowtest.h"

#include <QTableView>
#include <QTreeWidget>
#include <functional>

namespace {

using weapondata::Damage;

// Where the keys are pressed: a window of the table and its focus.
enum class Place {
    MainWindowBox,
    GridCells,
    GridFilter,
    Chart,
    CheckErrors,
    ShowChanges,
    ResolveConflicts,
};

std::string PlaceName(const testing::TestParamInfo<Place>& info) {
    switch (info.param) {
    case Place::MainWindowBox:
        return "MainWindowBox";
    case Place::GridCells:
        return "GridCells";
    case Place::GridFilter:
        return "GridFilter";
    case Place::Chart:
        return "Chart";
    case Place::CheckErrors:
        return "CheckErrors";
    case Place::ShowChanges:
        return "ShowChanges";
    case Place::ResolveConflicts:
        return "ResolveConflicts";
    }
    return {};
}

// A merge's conflict in a table of its own, which Load File opens in
// Resolve Conflicts.
std::string ConflictedTable() {
    using testsupport::FileOf;
    using testsupport::Weapon;
    const std::string base = FileOf({Weapon("PISTOL")});
    const std::string ours = FileOf({Weapon("PISTOL", {{Damage, "40"}})});
    const std::string theirs = FileOf({Weapon("PISTOL", {{Damage, "50"}})});
    const weaponcompare::MergedTable merged = weaponcompare::MergeTables(
        *weaponcompare::TableOfText(base), *weaponcompare::TableOfText(ours),
        *weaponcompare::TableOfText(theirs));
    const std::vector<std::string_view> lines(merged.lines.begin(), merged.lines.end());
    return weapondata::WrittenFileText(lines, "01/02/2003");
}

template <typename Window> Window* Shown() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<Window*>(top); found && found->isVisible())
            return found;
    }
    return nullptr;
}

QWidget* ShownGrid() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == "WeaponGrid" && top->isVisible())
            return top;
    }
    return nullptr;
}

class CommandKeys : public WindowTest, public testing::WithParamInterface<Place> {
protected:
    // A table of two weapons with one unsaved change, and the place the
    // keys go to, active.
    void SetUp() override {
        path = LoadFile(Record("AK47") + "\r\n" + Record("B") + "\r\n");
        ShowPageOf("edDamage");
        Retype("edDamage", "40");
        Leave();
        changed = Lines();
        switch (GetParam()) {
        case Place::MainWindowBox:
            place = window;
            break;
        case Place::GridCells:
        case Place::GridFilter:
            Press(Qt::Key_T, Qt::ControlModifier);
            place = ShownGrid();
            break;
        case Place::Chart:
            Press(Qt::Key_G, Qt::ControlModifier);
            place = Shown<ChartWindow>();
            break;
        case Place::CheckErrors:
            Press(Qt::Key_E, Qt::ControlModifier);
            place = Shown<CheckErrorsWindow>();
            break;
        case Place::ShowChanges:
            Press(Qt::Key_F7);
            place = Shown<ShowChangesWindow>();
            break;
        case Place::ResolveConflicts:
            // The open table stays open, with its change, until Open Table.
            dialogs->answers = {MessageAnswer::No};
            dialogs->openPaths.push_back(WriteFile("conflicted.dat", ConflictedTable()));
            Press(Qt::Key_O, Qt::ControlModifier);
            place = Shown<ResolveWindow>();
            break;
        }
        ASSERT_NE(place, nullptr) << "the window did not open";
    }

    // The place active, with the focus where the keys are to go.
    void Enter() {
        QApplication::setActiveWindow(place);
        place->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(place));
        switch (GetParam()) {
        case Place::MainWindowBox:
            ClickInto("edDamage");
            break;
        case Place::GridFilter:
            QTest::keyClick(place->windowHandle(), Qt::Key_F, Qt::ControlModifier);
            ASSERT_NE(qobject_cast<QLineEdit*>(place->focusWidget()), nullptr);
            break;
        case Place::GridCells:
            ASSERT_NE(qobject_cast<QTableView*>(place->focusWidget()), nullptr);
            break;
        default:
            break;
        }
    }

    void PressHere(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(place->windowHandle(), key, modifiers);
    }

    QString path;
    std::vector<std::string> changed;
    QWidget* place = nullptr;
};

struct KeyCommand {
    const char* command;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // Checks that the command ran.
    std::function<void()> ran;
};

TEST_P(CommandKeys, RunTheirCommandsFromEveryWindow) {
    const std::vector<KeyCommand> table{
        {"Save File", Qt::Key_S, Qt::ControlModifier,
         [this] {
             EXPECT_EQ(Saved(path), WrittenFile(changed));
             EXPECT_FALSE(Document().Modified());
         }},
        {"Undo", Qt::Key_Z, Qt::ControlModifier,
         [this] {
             EXPECT_EQ(Lines(), (std::vector<std::string>{Record("AK47"), Record("B")}));
         }},
        {"Show Changes",
         Qt::Key_F7,
         {},
         [] {
             ASSERT_NE(Shown<ShowChangesWindow>(), nullptr);
             EXPECT_TRUE(QTest::qWaitForWindowActive(Shown<ShowChangesWindow>()));
         }},
        {"Check Errors", Qt::Key_E, Qt::ControlModifier,
         [] {
             ASSERT_NE(Shown<CheckErrorsWindow>(), nullptr);
             EXPECT_TRUE(QTest::qWaitForWindowActive(Shown<CheckErrorsWindow>()));
         }},
        {"Chart", Qt::Key_G, Qt::ControlModifier,
         [] {
             ASSERT_NE(Shown<ChartWindow>(), nullptr);
             EXPECT_TRUE(QTest::qWaitForWindowActive(Shown<ChartWindow>()));
         }},
        {"Help",
         Qt::Key_F1,
         {},
         [this] {
             ASSERT_FALSE(dialogs->messages.empty());
             EXPECT_EQ(dialogs->messages.back().kind, MessageKind::Information);
             EXPECT_TRUE(dialogs->messages.back().text.contains("Keys: Ctrl+N New File"));
         }},
        {"Quit", Qt::Key_Q, Qt::ControlModifier,
         [this] {
             // Asked as Close File asks; Cancel keeps everything open.
             ASSERT_FALSE(dialogs->messages.empty());
             EXPECT_EQ(dialogs->messages.back().text,
                       "Do you wish to save changes to 'weapon.dat'");
             EXPECT_TRUE(window->isVisible());
         }},
    };
    for (const KeyCommand& entry : table) {
        SCOPED_TRACE(entry.command);
        Enter();
        dialogs->messages.clear();
        if (std::string_view(entry.command) == "Quit")
            dialogs->answers = {MessageAnswer::Cancel};
        PressHere(entry.key, entry.modifiers);
        entry.ran();
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, CommandKeys,
                         testing::Values(Place::MainWindowBox, Place::GridCells, Place::GridFilter,
                                         Place::Chart, Place::CheckErrors, Place::ShowChanges,
                                         Place::ResolveConflicts),
                         PlaceName);

// A text box that holds typing of its own takes Ctrl+Z back there; the table
// keeps its changes.
TEST_F(WindowTest, ABoxUndoesItsOwnTypingFirst) {
    LoadFile(Record("AK47") + "\r\n");
    ShowPageOf("edDamage");
    Retype("edDamage", "40");
    Leave();
    ClickInto("edRate");
    Press(Qt::Key_End);
    Type("5");
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Edit("edRate")->text(), "1");
    EXPECT_EQ(weapondata::GetToken(Lines()[0], Damage), "40");
    // With nothing of its own left, the key is the table's again.
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Lines()[0], Record("AK47"));
}

// Where a desktop binds Ctrl+E and other keys of the Emacs editor to a text
// box's own editing, as X11 desktops do, the command's key still wins.
TEST_F(WindowTest, ACommandsKeyWinsOverABoxsOwnBinding) {
    // What a box does with its key bindings on such a desktop: it claims
    // the key before any shortcut sees it.
    class ClaimsEmacsKeys : public QObject {
    protected:
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::ShortcutOverride) {
                const auto* key = static_cast<QKeyEvent*>(event);
                if (key->modifiers() == Qt::ControlModifier &&
                    (key->key() == Qt::Key_E || key->key() == Qt::Key_D)) {
                    event->accept();
                    return true;
                }
            }
            return false;
        }
    } claims;
    LoadFile(Record("AK47") + "\r\n");
    ShowPageOf("edDamage");
    ClickInto("edDamage");
    Edit("edDamage")->installEventFilter(&claims);
    Press(Qt::Key_E, Qt::ControlModifier);
    EXPECT_NE(Shown<CheckErrorsWindow>(), nullptr) << "Ctrl+E";
    Activate();
    ClickInto("edDamage");
    dialogs->texts.push_back("COPY");
    Press(Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(Lines().size(), 2u) << "Ctrl+D";
    Edit("edDamage")->removeEventFilter(&claims);
}

} // namespace
