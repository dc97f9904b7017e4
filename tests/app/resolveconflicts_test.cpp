// Resolve Conflicts: a table that a merge left with conflicts, opened as a
// user opens it, decided by keys and by a typed value, opened and saved.

#include "resolve/resolvewindow.h"
#include "tablemerge.h"
#include "weaponfile.h"
#include "weaponlines.h"
#include "windowtest.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

namespace {

using testsupport::FileOf;
using testsupport::Weapon;
using weapondata::Damage;
using weapondata::Range;
using weapondata::Reload;

const std::string Base = FileOf({Weapon("PISTOL"), Weapon("KNIFE"), Weapon("BOW")});
const std::string Ours =
    FileOf({Weapon("PISTOL", {{Range, "1.0"}, {Damage, "40"}}), Weapon("KNIFE", {{Damage, "5"}}),
            Weapon("BOW")});
const std::string Theirs = FileOf(
    {Weapon("PISTOL", {{Range, "2.0"}, {Damage, "50"}, {Reload, "900"}}), Weapon("BOW")});

// The merge of the three, as armorist-table merge writes it: PISTOL's Range
// and Damage in conflict (its Reload merged), KNIFE changed in ours and
// removed in theirs.
std::string Conflicted() {
    const weaponcompare::MergedTable merged =
        weaponcompare::MergeTables(*weaponcompare::TableOfText(Base),
                                   *weaponcompare::TableOfText(Ours),
                                   *weaponcompare::TableOfText(Theirs));
    const std::vector<std::string_view> lines(merged.lines.begin(), merged.lines.end());
    return weapondata::WrittenFileText(lines, "01/02/2003");
}

class ResolveConflicts : public WindowTest {
protected:
    // Opens the conflicted table with Load File; the window comes up over
    // the main window.
    ResolveWindow* OpenConflicted() {
        path = LoadFile(Conflicted());
        auto* resolve = window->findChild<ResolveWindow*>();
        EXPECT_NE(resolve, nullptr) << "Resolve Conflicts did not open";
        if (resolve) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(resolve));
        }
        return resolve;
    }

    void PressIn(QWidget* resolve, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(resolve->windowHandle(), key, modifiers);
    }

    QTreeWidget* Rows(ResolveWindow* resolve) {
        return resolve->findChild<QTreeWidget*>(QStringLiteral("conflicts"));
    }

    QString Decision(ResolveWindow* resolve, int row) {
        return Rows(resolve)->topLevelItem(row)->text(5);
    }

    QString path;
};

TEST_F(ResolveConflicts, TwoRowsByKeysOneTypedThenSavedIsTheCleanTable) {
    ResolveWindow* resolve = OpenConflicted();
    ASSERT_NE(resolve, nullptr);
    EXPECT_EQ(resolve->windowTitle(), "Resolve Conflicts - weapon.dat");
    QTreeWidget* rows = Rows(resolve);
    ASSERT_EQ(rows->topLevelItemCount(), 3);
    EXPECT_EQ(rows->topLevelItem(0)->text(1), "Range");
    EXPECT_EQ(rows->topLevelItem(1)->text(1), "Damage");
    EXPECT_EQ(rows->topLevelItem(2)->text(0), "KNIFE");
    auto* open = resolve->findChild<QPushButton*>(QStringLiteral("openTable"));
    ASSERT_NE(open, nullptr);
    EXPECT_FALSE(open->isEnabled());

    PressIn(resolve, Qt::Key_T); // Range: theirs, on to Damage
    PressIn(resolve, Qt::Key_V, Qt::AltModifier);
    for (const char c : std::string("4.5"))
        QTest::keyClick(resolve->windowHandle(), c);
    PressIn(resolve, Qt::Key_Return); // not a whole number: refused
    EXPECT_EQ(Decision(resolve, 1), "");
    EXPECT_NE(resolve->findChild<QLabel*>(QStringLiteral("status"))->text().indexOf("4.5"), -1);
    PressIn(resolve, Qt::Key_A, Qt::ControlModifier);
    for (const char c : std::string("45"))
        QTest::keyClick(resolve->windowHandle(), c);
    PressIn(resolve, Qt::Key_Return); // Damage: 45, on to KNIFE
    EXPECT_FALSE(open->isEnabled());
    PressIn(resolve, Qt::Key_O); // KNIFE as ours changed it
    EXPECT_EQ(Decision(resolve, 0), "theirs");
    EXPECT_EQ(Decision(resolve, 1), "45");
    EXPECT_EQ(Decision(resolve, 2), "ours");
    EXPECT_TRUE(open->isEnabled());
    // Nothing is opened or written before Open Table.
    EXPECT_EQ(Saved(path), Conflicted());
    const QPointer<ResolveWindow> shown(resolve);
    PressIn(resolve, Qt::Key_Return, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(!shown || !shown->isVisible());
    Activate();

    const std::vector<std::string> clean{
        Weapon("PISTOL", {{Range, "2.0"}, {Damage, "45"}, {Reload, "900"}}),
        Weapon("KNIFE", {{Damage, "5"}}), Weapon("BOW")};
    EXPECT_EQ(Lines(), clean);
    EXPECT_EQ(Document().CurrentFileName(), path.toStdString());
    EXPECT_TRUE(Document().Modified());
    EXPECT_EQ(Saved(path), Conflicted());
    Press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(Saved(path), WrittenFile(clean));
    EXPECT_FALSE(Document().Modified());
}

TEST_F(ResolveConflicts, EveryRowFromOneSideAndEachDecisionIsOneUndoStep) {
    ResolveWindow* resolve = OpenConflicted();
    ASSERT_NE(resolve, nullptr);
    PressIn(resolve, Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Decision(resolve, 0), "ours");
    EXPECT_EQ(Decision(resolve, 2), "ours");
    PressIn(resolve, Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(Decision(resolve, row), "theirs");
    PressIn(resolve, Qt::Key_Return, Qt::ControlModifier);
    QApplication::processEvents();
    Activate();
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           Weapon("PISTOL", {{Range, "2.0"}, {Damage, "50"}, {Reload, "900"}}),
                           Weapon("BOW")}));
    // Back decision by decision, to the base of each conflict.
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           Weapon("PISTOL", {{Range, "2.0"}, {Damage, "50"}, {Reload, "900"}}),
                           Weapon("KNIFE"), Weapon("BOW")}));
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{Weapon("PISTOL", {{Range, "2.0"}, {Reload, "900"}}),
                                        Weapon("KNIFE"), Weapon("BOW")}));
    EXPECT_TRUE(Document().Modified());
}

TEST_F(ResolveConflicts, CancelOpensNothingAndChangesNothing) {
    const QString first = LoadFile(Record("AK47") + "\r\n", "first.dat");
    MakeAChange();
    const std::vector<std::string> before = Lines();
    // The question about the unsaved changes: No, keep them out of the file.
    dialogs->answers = {MessageAnswer::No};
    ResolveWindow* resolve = OpenConflicted();
    ASSERT_NE(resolve, nullptr);
    PressIn(resolve, Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    const QPointer<ResolveWindow> shown(resolve);
    PressIn(resolve, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(!shown || !shown->isVisible());
    Activate();
    EXPECT_EQ(Lines(), before);
    EXPECT_EQ(Document().CurrentFileName(), first.toStdString());
    EXPECT_TRUE(Document().Modified());
    EXPECT_EQ(Saved(path), Conflicted());
}

// A block that a merge does not write keeps the refusal with its lines.
TEST_F(ResolveConflicts, OtherBlocksAreRefusedAsBefore) {
    LoadFile(FileOf({"<<<<<<< HEAD", Record("AK47"), "=======", Record("AK47", "MELEE"),
                     ">>>>>>> b"}));
    EXPECT_EQ(window->findChild<ResolveWindow*>(), nullptr);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_TRUE(dialogs->messages[0].text.startsWith("Invalid config file."));
    EXPECT_NE(dialogs->messages[0].text.indexOf("unresolved merge conflict (lines 1 to 5)"), -1)
        << dialogs->messages[0].text.toStdString();
}

} // namespace
