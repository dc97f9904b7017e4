// The window of all weapons, driven by keys and clicks: opening it, sorting,
// filtering, editing cells, the number commands, the clipboard and the
// history, in step with the main window; each edit checked against the
// document's lines byte for byte and the main window's boxes.

#include "chart/chartview.h"
#include "chart/chartwindow.h"
#include "kit/qtmodaldialogs.h"
#include "tokenizer.h"
#include "windowtest.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QSvgRenderer>
#include <QTableView>
#include <functional>

namespace {

// Four weapons in file order; the selector lists AK47 first.
const std::string Zed = "ZED MELEE 1.0 1 500 0 35 -1.0 -1.0 -1.0 -1.0 0.3 0.0 0.1 "
                        "WEAPON_KNIFE_body null 0 0 0 0 60 0";
const std::string Ak47 = Record("AK47"); // Damage 19
const std::string M4 = "M4 INSTANT_HIT 80.0 1 900 30 100 -1.0 -1.0 -1.0 -1.0 0.63 -0.04 0.10 "
                       "WEAPON_M4_body null 12 14 12 0 172 576";
const std::string Grenade = "grenade PROJECTILE 20.0 1 2000 3 9 12.5 4.0 3.0 -1.0 0.2 0.0 0.3 "
                            "WEAPON_GRENADE_body null 0 0 0 0 95 1061";

constexpr int IdentifierColumn = 0;
constexpr int FireTypeColumn = 1;
constexpr int RangeColumn = 2;
constexpr int DamageColumn = 6;
constexpr int SpeedColumn = 7;
constexpr int Animation1Column = 14;
constexpr int FlagsColumn = 21;

std::string WithField(const std::string& line, int field, const std::string& value) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t blank; (blank = line.find(' ', start)) != std::string::npos; start = blank + 1)
        fields.push_back(line.substr(start, blank - start));
    fields.push_back(line.substr(start));
    fields[static_cast<std::size_t>(field - 1)] = value;
    std::string joined = fields.front();
    for (std::size_t i = 1; i < fields.size(); ++i)
        joined += " " + fields[i];
    return joined;
}

class GridTest : public WindowTest {
protected:
    QString LoadTable(const std::vector<std::string>& records = {Zed, Ak47, M4, Grenade}) {
        std::string text;
        for (const std::string& record : records)
            text += record + "\r\n";
        return LoadFile(text);
    }

    static QWidget* ShownGrid() {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == "WeaponGrid" && top->isVisible())
                return top;
        }
        return nullptr;
    }

    // Ctrl+T in the main window; the grid comes up active.
    void OpenGrid() {
        Press(Qt::Key_T, Qt::ControlModifier);
        grid = ShownGrid();
        ASSERT_NE(grid, nullptr) << "Ctrl+T showed no grid";
        ASSERT_TRUE(QTest::qWaitForWindowActive(grid));
    }

    void ActivateGrid() {
        QApplication::setActiveWindow(grid);
        grid->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(grid));
    }

    QTableView* Pane(int column) const {
        return grid->findChild<QTableView*>(column == IdentifierColumn ? "gridIdentifiers"
                                                                       : "gridValues");
    }
    QAbstractItemModel* View() const { return Pane(0)->model(); }
    int Rows() const { return View()->rowCount(); }
    QString Cell(int row, int column) const { return View()->index(row, column).data().toString(); }
    QModelIndex Current() const { return Pane(0)->currentIndex(); }
    // The identifiers in the order the grid shows them.
    QStringList ShownIdentifiers() const {
        QStringList identifiers;
        for (int row = 0; row < Rows(); ++row)
            identifiers << Cell(row, IdentifierColumn);
        return identifiers;
    }

    void GridPress(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(grid->windowHandle(), key, modifiers);
    }
    void GridType(const QString& text) {
        for (const QChar c : text)
            QTest::keyClick(grid->windowHandle(), c.toLatin1());
    }

    // Clicks a cell where the grid shows it.
    void ClickCell(int row, int column, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                   Qt::MouseButton button = Qt::LeftButton) {
        QTableView* pane = Pane(column);
        const QModelIndex index = View()->index(row, column);
        pane->scrollTo(index);
        const QRect cell = pane->visualRect(index);
        ASSERT_TRUE(pane->viewport()->rect().contains(cell.center())) << "cell not shown";
        if (modifiers == Qt::NoModifier && button == Qt::LeftButton) {
            ClickOn(pane->viewport(), cell.center());
        } else {
            ASSERT_EQ(grid->childAt(pane->viewport()->mapTo(grid, cell.center())),
                      pane->viewport());
            QTest::mouseClick(pane->viewport(), button, modifiers, cell.center());
        }
    }

    void ClickHeader(int column) {
        QHeaderView* header = Pane(column)->horizontalHeader();
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        ClickOn(header->viewport(), QPoint(x, header->height() / 2));
    }

    QString CountText() const { return grid->findChild<QLabel*>("lblCount")->text(); }

    // The weapon of the grid's current row, and the main window's.
    QString GridWeapon() const {
        return Current().isValid() ? Cell(Current().row(), IdentifierColumn) : QString();
    }
    QString MainWeapon() const { return Selector()->currentText(); }

    // Chooses the selector's entry at a place in its list, as the user does
    // when an identifier is listed twice.
    void ChooseEntry(int entry) {
        ClickOn(Selector());
        QAbstractItemView* view = Selector()->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
        QTest::keyClick(view, Qt::Key_Home);
        for (int i = 0; i < entry; ++i)
            QTest::keyClick(view, Qt::Key_Down);
        QTest::keyClick(view, Qt::Key_Return);
        ASSERT_EQ(Selector()->currentIndex(), entry);
    }

    QWidget* grid = nullptr;
};

TEST_F(GridTest, OpensWithCtrlTOnTheMainWindowsWeapon) {
    Press(Qt::Key_T, Qt::ControlModifier); // no table: nothing to show
    EXPECT_EQ(ShownGrid(), nullptr);

    LoadTable();
    OpenGrid();
    EXPECT_EQ(grid->windowTitle(), "All Weapons - weapon.dat[*]");
    EXPECT_EQ(ShownIdentifiers(), QStringList({"ZED", "AK47", "M4", "grenade"}));
    // The weapon the main window shows, the first in its selector.
    EXPECT_EQ(Current(), View()->index(1, IdentifierColumn));
    EXPECT_EQ(grid->focusWidget(), Pane(IdentifierColumn));
    EXPECT_EQ(CountText(), "4 weapons");

    ASSERT_EQ(View()->columnCount(), 22);
    EXPECT_EQ(View()->headerData(0, Qt::Horizontal).toString(), "Identifier");
    EXPECT_EQ(View()->headerData(1, Qt::Horizontal).toString(), "FireType");
    EXPECT_EQ(View()->headerData(21, Qt::Horizontal).toString(), "Flags");
    EXPECT_EQ(View()->headerData(DamageColumn, Qt::Horizontal, Qt::ToolTipRole).toString(),
              "Field 7 of 22: Damage (whole number)");
    EXPECT_EQ(Cell(2, FlagsColumn), "576");
    EXPECT_EQ(View()->index(2, FlagsColumn).data(Qt::ToolTipRole).toString(), "CANAIM, HEAVY");
    EXPECT_EQ(View()->index(0, FlagsColumn).data(Qt::ToolTipRole).toString(), "No flags set");
    // Only the identifiers' pane shows the identifiers, and it does not
    // scroll sideways with the others.
    EXPECT_FALSE(Pane(IdentifierColumn)->isColumnHidden(IdentifierColumn));
    EXPECT_TRUE(Pane(DamageColumn)->isColumnHidden(IdentifierColumn));
    Pane(DamageColumn)->scrollTo(View()->index(0, FlagsColumn));
    EXPECT_GT(Pane(DamageColumn)->horizontalScrollBar()->value(), 0);
    EXPECT_TRUE(Pane(IdentifierColumn)->visualRect(View()->index(0, 0)).left() == 0);

    // Back and forth with Ctrl+T.
    GridPress(Qt::Key_T, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    OpenGrid();
    EXPECT_EQ(grid->focusWidget(), Pane(IdentifierColumn));
    EXPECT_TRUE(dialogs->messages.empty());
}

TEST_F(GridTest, ShowsEveryByteAndANewTablesName) {
    const std::string latin1 = WithField(Ak47, 15, "WEAPON_\xE9t\xE9");
    LoadTable({latin1});
    OpenGrid();
    EXPECT_EQ(Cell(0, Animation1Column), QString::fromLatin1("WEAPON_\xE9t\xE9"));
    GridPress(Qt::Key_T, Qt::ControlModifier);
    Activate();
    Click("sbNew");
    EXPECT_EQ(grid->windowTitle(), "All Weapons - Untitled.dat[*]");
    EXPECT_EQ(Rows(), 0);
}

// A click on a header sorts by the column, a second one the other way; the
// file's order stays as it was.
TEST_F(GridTest, SortsByAClickOnAHeaderWithoutChangingTheFile) {
    const std::string malformed = WithField(Record("BAD"), 7, "1.5");
    LoadTable({Zed, Ak47, malformed, M4, Grenade});
    const std::vector<std::string> lines = Lines();
    OpenGrid();
    ClickHeader(DamageColumn);
    EXPECT_EQ(ShownIdentifiers(), QStringList({"grenade", "AK47", "ZED", "M4", "BAD"}));
    ClickHeader(DamageColumn);
    EXPECT_EQ(ShownIdentifiers(), QStringList({"M4", "ZED", "AK47", "grenade", "BAD"}));
    EXPECT_EQ(Cell(0, DamageColumn), "100"); // the highest Damage first
    ClickHeader(IdentifierColumn);           // the selector's order
    EXPECT_EQ(ShownIdentifiers(), QStringList({"AK47", "BAD", "grenade", "M4", "ZED"}));
    // A key sorts by the current column, again the other way.
    ClickCell(0, RangeColumn);
    GridPress(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(ShownIdentifiers(), QStringList({"ZED", "grenade", "AK47", "BAD", "M4"}));
    GridPress(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(ShownIdentifiers(), QStringList({"M4", "AK47", "BAD", "grenade", "ZED"}));
    EXPECT_EQ(Lines(), lines);
    EXPECT_FALSE(Document().Modified());
}

TEST_F(GridTest, FilterKeepsTheRowsWithEveryWord) {
    LoadTable();
    OpenGrid();
    GridPress(Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(grid->focusWidget()->objectName(), "edFilter");
    GridType("weapon_a");
    EXPECT_EQ(ShownIdentifiers(), QStringList({"AK47"}));
    EXPECT_EQ(CountText(), "1 of 4 weapons");
    GridPress(Qt::Key_A, Qt::ControlModifier);
    GridType("projectile 1061");
    EXPECT_EQ(ShownIdentifiers(), QStringList({"grenade"}));
    GridPress(Qt::Key_A, Qt::ControlModifier);
    GridType("null 0");
    EXPECT_EQ(ShownIdentifiers(), QStringList({"ZED", "AK47", "M4", "grenade"}));
    GridPress(Qt::Key_A, Qt::ControlModifier);
    GridType("zzz");
    EXPECT_EQ(Rows(), 0);
    GridPress(Qt::Key_Backspace);
    GridPress(Qt::Key_Backspace);
    GridPress(Qt::Key_Backspace);
    EXPECT_EQ(Rows(), 4);
    EXPECT_EQ(CountText(), "4 weapons");
    // Enter goes back to the cells.
    GridPress(Qt::Key_Return);
    EXPECT_EQ(grid->focusWidget(), Pane(IdentifierColumn));
    EXPECT_FALSE(Document().Modified());
}

// F2, Enter or typing start an edit with the box's character rules; Enter
// writes the value, Escape drops it.
TEST_F(GridTest, EditsACellAsItsBoxWould) {
    LoadTable();
    OpenGrid();
    ClickCell(1, DamageColumn); // AK47
    EXPECT_EQ(Selector()->currentText(), "AK47");
    GridPress(Qt::Key_F2);
    GridType("1x2"); // the letter is dropped
    GridPress(Qt::Key_Return);
    EXPECT_EQ(Lines()[1], WithField(Ak47, 7, "12"));
    EXPECT_EQ(Cell(1, DamageColumn), "12");
    EXPECT_EQ(Edit("edDamage")->text(), "12"); // the main window shows it at once

    // Typing starts an edit; a "-" stays only in front of a decimal.
    GridPress(Qt::Key_Right); // Speed
    GridType("-5-.5");
    GridPress(Qt::Key_Return);
    EXPECT_EQ(Lines()[1], WithField(WithField(Ak47, 7, "12"), 8, "-5.5"));
    // A character the cell does not take starts no edit; Escape drops one.
    GridType("a");
    GridPress(Qt::Key_Return);
    GridType("77");
    GridPress(Qt::Key_Escape);
    EXPECT_EQ(Lines()[1], WithField(WithField(Ak47, 7, "12"), 8, "-5.5"));
    // Enter starts an edit too, and leaving the cell writes it.
    GridPress(Qt::Key_Left);
    GridPress(Qt::Key_Return);
    GridPress(Qt::Key_End);
    GridType("3");
    ClickCell(0, RangeColumn);
    EXPECT_EQ(Lines()[1], WithField(WithField(Ak47, 7, "123"), 8, "-5.5"));
    // Each commit is one step.
    GridPress(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Lines()[1], WithField(WithField(Ak47, 7, "12"), 8, "-5.5"));
    GridPress(Qt::Key_Z, Qt::ControlModifier);
    GridPress(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Lines()[1], Ak47);
    GridPress(Qt::Key_Z, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(Lines()[1], WithField(Ak47, 7, "12"));
    EXPECT_TRUE(dialogs->messages.empty());
}

TEST_F(GridTest, FireTypeColumnOffersTheList) {
    LoadTable();
    OpenGrid();
    ClickCell(1, FireTypeColumn);
    GridPress(Qt::Key_F2);
    auto* list = Pane(FireTypeColumn)->findChild<QComboBox*>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->itemText(2), "PROJECTILE");
    EXPECT_EQ(list->currentText(), "INSTANT_HIT");
    GridPress(Qt::Key_Down);
    GridPress(Qt::Key_Return);
    EXPECT_EQ(Lines()[1], WithField(Ak47, 2, "PROJECTILE"));
    EXPECT_EQ(Widget<QComboBox>("cbFireType")->currentText(), "Projectile");
}

// The identifier column renames with Rename's rule and messages; a refused
// identifier is asked for again, Escape keeps the old one.
TEST_F(GridTest, RenamesThroughTheIdentifierColumn) {
    LoadTable();
    OpenGrid();
    ClickCell(1, IdentifierColumn);
    GridPress(Qt::Key_F2);
    GridType("ak-47");
    GridPress(Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages.back().title, "Error");
    EXPECT_EQ(dialogs->messages.back().text,
              "* Error: OutOfBounds/Invalid(AK-47) > sWeaponIdentifier (A..Z, 0..9, 1 - 14)\n"
              "An identifier has 1 to 14 characters: A to Z, 0 to 9 and _.");
    auto* editor = qobject_cast<QLineEdit*>(grid->focusWidget());
    ASSERT_NE(editor, nullptr) << "the cell is not edited again";
    EXPECT_EQ(editor->text(), "ak-47");
    GridType("m4");
    GridPress(Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(dialogs->messages.size(), 2u);
    EXPECT_EQ(dialogs->messages.back().text, "The identifier \"M4\" is already in use.");
    GridPress(Qt::Key_Escape);
    EXPECT_EQ(Lines()[1], Ak47);

    GridPress(Qt::Key_F2);
    GridType("ak74");
    GridPress(Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(dialogs->messages.size(), 2u);
    EXPECT_EQ(Lines()[1], WithField(Ak47, 1, "AK74"));
    EXPECT_EQ(Entries(), QStringList({"AK74", "grenade", "M4", "ZED"}));
    EXPECT_EQ(Selector()->currentText(), "AK74");
}

// Scale by 1.2 over three cells is one step: a decimal keeps its decimals, a
// whole number is rounded half away from zero.
TEST_F(GridTest, ScalesThreeCellsInOneStep) {
    LoadTable();
    OpenGrid();
    ClickCell(1, RangeColumn); // AK47 75.0
    GridPress(Qt::Key_Down, Qt::ShiftModifier);
    GridPress(Qt::Key_Down, Qt::ShiftModifier); // to grenade
    EXPECT_EQ(Selector()->currentText(), "grenade");
    dialogs->texts.push_back("1.2");
    GridPress(Qt::Key_M, Qt::ControlModifier);
    ASSERT_EQ(dialogs->textInputs.size(), 1u);
    EXPECT_EQ(dialogs->textInputs.back().title, "Scale by");
    EXPECT_EQ(dialogs->textInputs.back().prompt,
              "Factor for the 3 selected cells (1.2 is 20 % more):");
    EXPECT_EQ(Lines(),
              std::vector<std::string>({Zed, WithField(Ak47, 3, "90.0"), WithField(M4, 3, "96.0"),
                                        WithField(Grenade, 3, "24.0")}));
    EXPECT_EQ(Edit("edRange")->text(), "24.0"); // the main window shows grenade
    GridPress(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Lines(), std::vector<std::string>({Zed, Ak47, M4, Grenade}));
    // Undo shows the first weapon the step changed, in both windows.
    EXPECT_EQ(Selector()->currentText(), "AK47");
    EXPECT_EQ(Edit("edRange")->text(), "75.0");
    EXPECT_EQ(Current().row(), 1);
    GridPress(Qt::Key_Z, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(Lines()[3], WithField(Grenade, 3, "24.0"));
    EXPECT_TRUE(dialogs->messages.empty());
}

// After a dialog of the grid the keys go on in the cells it changed: the next
// Ctrl+Z takes the change back, not the filter's text.
TEST_F(GridTest, TheKeysGoOnInTheCellsAfterADialog) {
    LoadTable();
    OpenGrid();
    GridPress(Qt::Key_F, Qt::ControlModifier);
    GridType("a");
    ClickCell(1, RangeColumn);
    QtModalDialogs real;
    dialogs->shown = &real;
    // The dialog is answered once it is up: the key's Ctrl alone lets
    // waiting events run before it.
    QTimer answering;
    QObject::connect(&answering, &QTimer::timeout, [&answering] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        answering.stop();
        QTest::keyClicks(dialog->findChild<QLineEdit*>(), "2");
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    answering.start(10);
    GridPress(Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(Lines()[1], WithField(Ak47, 3, "150.0"));
    EXPECT_TRUE(QTest::qWaitForWindowActive(grid));
    EXPECT_EQ(grid->focusWidget(), Pane(RangeColumn));
    GridPress(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Lines()[1], Ak47);
    EXPECT_EQ(grid->findChild<QLineEdit*>("edFilter")->text(), "a");
}

TEST_F(GridTest, ScalesSetsAndAddsAllCellsOrNone) {
    LoadTable();
    OpenGrid();
    ClickCell(0, DamageColumn);
    ClickCell(3, DamageColumn, Qt::ShiftModifier); // 35, 19, 100, 9
    dialogs->texts.push_back("1.5");
    GridPress(Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(Cell(0, DamageColumn), "53"); // 52.5
    EXPECT_EQ(Cell(3, DamageColumn), "14"); // 13.5
    dialogs->texts.push_back("-20");
    GridPress(Qt::Key_A, Qt::ShiftModifier | Qt::ControlModifier);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages.back().text,
              "Add changed nothing: 1 of the 4 selected cells cannot take it.\n\n"
              "grenade, Damage: Damage '-6' is not a whole number");
    EXPECT_EQ(Cell(3, DamageColumn), "14");
    dialogs->texts.push_back("x"); // refused, asked again
    dialogs->texts.push_back("-14");
    GridPress(Qt::Key_A, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(dialogs->textInputs.back().initialText, "x");
    EXPECT_EQ(Cell(3, DamageColumn), "0");
    EXPECT_EQ(Cell(2, DamageColumn), "136");
    dialogs->texts.push_back("25");
    GridPress(Qt::Key_E, Qt::ShiftModifier | Qt::ControlModifier);
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(Cell(row, DamageColumn), "25");

    // Cells that hold no number: nothing changes, and nothing is asked.
    dialogs->messages.clear();
    ClickCell(0, Animation1Column);
    ClickCell(1, DamageColumn, Qt::ControlModifier);
    const std::vector<std::string> lines = Lines();
    GridPress(Qt::Key_M, Qt::ControlModifier);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages.back().text,
              "Scale by changed nothing: 1 of the 2 selected cells cannot take it.\n\n"
              "ZED, Animation1: 'WEAPON_KNIFE_body' is not a number");
    EXPECT_EQ(Lines(), lines);
    // Four steps: scale, add, set.
    GridPress(Qt::Key_Z, Qt::ControlModifier);
    GridPress(Qt::Key_Z, Qt::ControlModifier);
    GridPress(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Lines(), std::vector<std::string>({Zed, Ak47, M4, Grenade}));
}

TEST_F(GridTest, CellMenuOffersTheCommands) {
    LoadTable();
    OpenGrid();
    ClickCell(1, DamageColumn);
    bool chosen = false;
    QObject answering;
    QTimer::singleShot(0, &answering, [&chosen] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        QStringList entries;
        for (QAction* action : menu->actions())
            entries << action->text();
        EXPECT_TRUE(entries.contains("Sc&ale by...\tCtrl+M")) << entries.join('|').toStdString();
        for (QAction* action : menu->actions()) {
            if (action->text().startsWith("&Set to...")) {
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                chosen = true;
            }
        }
        if (!chosen)
            menu->close();
    });
    dialogs->texts.push_back("7");
    ClickCell(1, DamageColumn, Qt::NoModifier, Qt::RightButton);
    EXPECT_TRUE(chosen);
    EXPECT_EQ(Lines()[1], WithField(Ak47, 7, "7"));
}

// Ctrl+V pastes tab-separated text from the current cell on, each cell by its
// field's rules, as one step; a cell a field cannot take changes nothing.
TEST_F(GridTest, PastesABlockOfTabSeparatedText) {
    LoadTable();
    OpenGrid();
    ClickCell(1, DamageColumn);
    QApplication::clipboard()->setText("1\t2.5\r\n3\t-4\r\n5\t\r\n");
    GridPress(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Lines(), std::vector<std::string>({Zed, WithField(WithField(Ak47, 7, "1"), 8, "2.5"),
                                                 WithField(WithField(M4, 7, "3"), 8, "-4"),
                                                 WithField(Grenade, 7, "5")}));
    EXPECT_EQ(Edit("edDamage")->text(), "1");
    GridPress(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Lines(), std::vector<std::string>({Zed, Ak47, M4, Grenade}));

    const std::vector<std::pair<QString, QString>> refused{
        {"1\t2\n3\t4 5\n", "Nothing was pasted: M4, Speed: Speed '4 5' is not a decimal number"},
        {"1\tx\n", "Nothing was pasted: AK47, Speed: Speed 'x' is not a decimal number"},
        {"1\n2\n3\n4\n", "Nothing was pasted: the text has 4 rows of 1 cells, and from AK47, "
                         "Damage there is room for 3 rows of 16 cells."},
    };
    for (const auto& [text, message] : refused) {
        dialogs->messages.clear();
        QApplication::clipboard()->setText(text);
        GridPress(Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(dialogs->messages.size(), 1u) << text.toStdString();
        EXPECT_EQ(dialogs->messages.back().text, message);
        EXPECT_EQ(Lines(), std::vector<std::string>({Zed, Ak47, M4, Grenade}));
    }
    // Identifiers by Rename's rule, fire types by their keywords.
    dialogs->messages.clear();
    ClickCell(0, IdentifierColumn);
    QApplication::clipboard()->setText("KNIFE\tPROJECTILE\nm4\tMELEE\n");
    GridPress(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages.back().text,
              "Nothing was pasted: AK47, Identifier:\nThe identifier \"M4\" is already in use.");
    QApplication::clipboard()->setText("knife\tPROJECTILE\nak\tBURST\n");
    GridPress(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(dialogs->messages.back().text,
              "Nothing was pasted: AK47, FireType: FireType 'BURST' is not one of MELEE, "
              "INSTANT_HIT, PROJECTILE, AREA_EFFECT");
    QApplication::clipboard()->setText("knife\tPROJECTILE\nak\tMELEE\n");
    GridPress(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Lines(), std::vector<std::string>(
                           {WithField(WithField(Zed, 1, "KNIFE"), 2, "PROJECTILE"),
                            WithField(WithField(Ak47, 1, "AK"), 2, "MELEE"), M4, Grenade}));
}

TEST_F(GridTest, PastesOneValueIntoEverySelectedCell) {
    LoadTable();
    OpenGrid();
    ClickCell(0, DamageColumn);
    ClickCell(2, DamageColumn, Qt::ShiftModifier);
    QApplication::clipboard()->setText("42\n");
    GridPress(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Lines(), std::vector<std::string>({WithField(Zed, 7, "42"), WithField(Ak47, 7, "42"),
                                                 WithField(M4, 7, "42"), Grenade}));
}

TEST_F(GridTest, CopiesCellsAsTabSeparatedLines) {
    LoadTable();
    OpenGrid();
    ClickHeader(DamageColumn); // in the order shown
    ClickCell(0, IdentifierColumn);
    ClickCell(2, FireTypeColumn, Qt::ShiftModifier);
    GridPress(Qt::Key_Right, Qt::ShiftModifier);
    GridPress(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "grenade\tPROJECTILE\t20.0\n"
                                                 "AK47\tINSTANT_HIT\t75.0\n"
                                                 "ZED\tMELEE\t1.0\n");
    // What is copied pastes back unchanged.
    GridPress(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Lines(), std::vector<std::string>({Zed, Ak47, M4, Grenade}));
    EXPECT_FALSE(Document().Modified());
}

// Opening, sorting, filtering and closing the grid changes nothing: the file
// saves as it was.
TEST_F(GridTest, AnUntouchedGridChangesNothing) {
    const std::string bytes = WrittenFile({Zed, Ak47, M4, Grenade});
    const QString path = LoadFile(bytes);
    OpenGrid();
    ClickHeader(DamageColumn);
    ClickHeader(RangeColumn);
    ClickCell(2, SpeedColumn);
    GridPress(Qt::Key_F, Qt::ControlModifier);
    GridType("m");
    GridPress(Qt::Key_Return);
    GridPress(Qt::Key_F2);
    GridPress(Qt::Key_Escape);
    ClickCell(0, FireTypeColumn);
    GridPress(Qt::Key_F2);
    GridPress(Qt::Key_Return); // the fire type chosen again
    ASSERT_TRUE(grid->windowHandle()->close());
    EXPECT_FALSE(grid->isVisible());
    Activate();
    EXPECT_FALSE(Document().Modified());
    Click("sbSave");
    EXPECT_EQ(Saved(path), bytes);
    EXPECT_TRUE(dialogs->messages.empty());
}

// A row chosen in the grid is the weapon chosen in the main window, and the
// reverse; a value still typed in a box is written before a grid edit.
TEST_F(GridTest, KeepsInStepWithTheMainWindow) {
    LoadTable();
    OpenGrid();
    ClickCell(2, SpeedColumn);
    EXPECT_EQ(Selector()->currentText(), "M4");
    GridPress(Qt::Key_Down);
    EXPECT_EQ(Selector()->currentText(), "grenade");
    GridPress(Qt::Key_T, Qt::ControlModifier);
    Activate();
    Choose("ZED");
    EXPECT_EQ(Current(), View()->index(0, SpeedColumn));

    // Typed, not left: the main window's box holds a value the document has not.
    Click("sbGeneral");
    Retype("edReload", "777");
    OpenGrid();
    ClickCell(1, DamageColumn); // another weapon
    EXPECT_EQ(Lines()[0], WithField(Zed, 5, "777"));
    GridType("5");
    GridPress(Qt::Key_Return);
    EXPECT_EQ(Lines()[1], WithField(Ak47, 7, "5"));
    // Two steps, the typed value first.
    GridPress(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Lines()[1], Ak47);
    GridPress(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Lines()[0], Zed);
    EXPECT_EQ(Selector()->currentText(), "ZED"); // undo shows the weapon it changed
    EXPECT_EQ(Current().row(), 0);
    // An edit in the main window shows in the grid at once.
    Activate();
    Retype("edReload", "555");
    Leave();
    EXPECT_EQ(Cell(0, 4), "555");
}

TEST_F(GridTest, ClosesWithTheDocumentAndFollowsANewOne) {
    LoadTable();
    OpenGrid();
    ClickHeader(DamageColumn);
    GridPress(Qt::Key_T, Qt::ControlModifier);
    Activate();
    LoadFile(M4 + "\r\n" + Zed + "\r\n", "other.dat");
    ASSERT_EQ(ShownGrid(), grid);
    EXPECT_EQ(grid->windowTitle(), "All Weapons - other.dat[*]");
    EXPECT_EQ(ShownIdentifiers(), QStringList({"ZED", "M4"}));
    EXPECT_EQ(Current(), View()->index(1, IdentifierColumn)) << "M4, as the main window shows";
    Click("sbClose");
    EXPECT_EQ(ShownGrid(), nullptr);

    LoadTable();
    OpenGrid();
    ASSERT_TRUE(CloseBox()); // the main window
    EXPECT_EQ(ShownGrid(), nullptr);
}

// Every way of ending the program writes the typing of an open cell first
// and asks about the unsaved changes as for a box; Cancel keeps everything.
enum class Ending { MainWindowsCloseBox, GridsCtrlQ, ApplicationQuit };

class GridEnding : public GridTest, public testing::WithParamInterface<Ending> {
protected:
    // True when the program ends.
    bool End() {
        switch (GetParam()) {
        case Ending::MainWindowsCloseBox:
            return window->windowHandle()->close();
        case Ending::GridsCtrlQ:
            GridPress(Qt::Key_Q, Qt::ControlModifier);
            break;
        case Ending::ApplicationQuit:
            // As the end of a desktop session asks every window.
            QCoreApplication::postEvent(qApp, new QEvent(QEvent::Quit));
            QCoreApplication::processEvents();
            break;
        }
        return !window->isVisible();
    }
};

TEST_P(GridEnding, WritesTheTypingOfACellFirstAndAsks) {
    LoadTable();
    OpenGrid();
    GridPress(Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < 3; ++i)
        GridPress(Qt::Key_Right);
    GridPress(Qt::Key_F2);
    GridType("7");
    dialogs->answers = {MessageAnswer::Cancel};
    EXPECT_FALSE(End());
    EXPECT_EQ(dialogs->MessageTexts(),
              std::vector<QString>{"Do you wish to save changes to 'weapon.dat'"});
    EXPECT_EQ(Lines()[0], WithField(Zed, 4, "7")) << "the typed value is in the table";
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(ShownGrid(), grid);

    // No: the program ends without writing; every window goes.
    dialogs->answers = {MessageAnswer::No};
    ActivateGrid();
    EXPECT_TRUE(End());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(ShownGrid(), nullptr);
}

std::string EndingName(const testing::TestParamInfo<Ending>& info) {
    switch (info.param) {
    case Ending::MainWindowsCloseBox:
        return "MainWindowsCloseBox";
    case Ending::GridsCtrlQ:
        return "GridsCtrlQ";
    case Ending::ApplicationQuit:
        return "ApplicationQuit";
    }
    return {};
}

INSTANTIATE_TEST_SUITE_P(Ways, GridEnding,
                         testing::Values(Ending::MainWindowsCloseBox, Ending::GridsCtrlQ,
                                         Ending::ApplicationQuit),
                         EndingName);

// The windows go before the table they show: a grid torn down with a cell
// being edited writes nothing into the table, nor into itself.
TEST_F(GridTest, GoesWithACellBeingEditedAndWritesNothing) {
    LoadTable();
    OpenGrid();
    ClickCell(1, DamageColumn);
    GridPress(Qt::Key_F2);
    GridType("7");
    ASSERT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
    dialogs = nullptr;
    editor.reset();
    window = nullptr;
    grid = nullptr;
    EXPECT_EQ(ShownGrid(), nullptr);
}

// A cell that holds a text that is no number writes nothing: its editor
// stays open, marked, with the reason in its tool tip; Escape gives the
// table's value back. The number forms files use are written.
TEST_F(GridTest, ACellDoesNotWriteATextThatIsNoNumber) {
    struct Case {
        int column;
        std::function<void()> keys;
        QString kept;
        QString reason;
    };
    const std::vector<Case> table{
        {RangeColumn,
         [this] {
             GridPress(Qt::Key_F2);
             GridPress(Qt::Key_End);
             GridType(".5.5");
         },
         "75.0.5.5",
         "Range '75.0.5.5' is not a decimal number: it has more than one decimal point"},
        {RangeColumn,
         [this] {
             GridPress(Qt::Key_F2);
             GridPress(Qt::Key_A, Qt::ControlModifier);
             GridType("-");
         },
         "-", "Range '-' is not a decimal number: it has no digit"},
    };
    LoadTable();
    OpenGrid();
    for (const Case& c : table) {
        ClickCell(1, c.column); // AK47
        c.keys();
        GridPress(Qt::Key_Return);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << "the cell's editor closed";
        EXPECT_EQ(editor->text(), c.kept);
        EXPECT_EQ(editor->toolTip(), c.reason);
        EXPECT_EQ(editor->palette().color(QPalette::Text), QColor(Qt::red));
        EXPECT_EQ(Lines()[1], Ak47);
        GridPress(Qt::Key_Tab); // nor by leaving it
        EXPECT_EQ(QApplication::focusWidget(), editor);
        EXPECT_EQ(Lines()[1], Ak47);
        GridPress(Qt::Key_Escape);
        EXPECT_NE(QApplication::focusWidget(), editor);
        EXPECT_EQ(Cell(1, c.column), "75.0");
    }
    // An exponent and leading zeros are numbers as files write them.
    ClickCell(1, RangeColumn);
    GridPress(Qt::Key_F2);
    GridPress(Qt::Key_A, Qt::ControlModifier);
    GridType("0075.50");
    GridPress(Qt::Key_Return);
    EXPECT_EQ(Lines()[1], WithField(Ak47, 3, "0075.50"));
    EXPECT_TRUE(dialogs->messages.empty());
}

TEST_F(GridTest, AddedAndDeletedWeaponsShowAtOnce) {
    LoadTable();
    OpenGrid();
    ClickHeader(IdentifierColumn);
    GridPress(Qt::Key_T, Qt::ControlModifier);
    Activate();
    dialogs->texts.push_back("BOW");
    Click("sbAdd");
    EXPECT_EQ(ShownIdentifiers(), QStringList({"AK47", "BOW", "grenade", "M4", "ZED"}));
    EXPECT_EQ(Cell(Current().row(), IdentifierColumn), "BOW");
    Choose("M4");
    dialogs->answers.push_back(MessageAnswer::Yes);
    Click("sbDelete");
    EXPECT_EQ(ShownIdentifiers(), QStringList({"AK47", "BOW", "grenade", "ZED"}));
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ShownIdentifiers(), QStringList({"AK47", "BOW", "grenade", "M4", "ZED"}));
    EXPECT_EQ(CountText(), "5 weapons");
}

// A column of many cells, sorted by itself, scaled at once: each value once,
// and the column stays selected where its rows moved.
TEST_F(GridTest, ScalesAWholeSortedColumn) {
    std::vector<std::string> records;
    std::vector<std::string> scaled;
    for (int weapon = 0; weapon < 1200; ++weapon) {
        const std::string identifier = "W" + std::to_string(weapon);
        const int damage = (weapon * 7919) % 1200;
        records.push_back(WithField(Record(identifier), 7, std::to_string(damage)));
        scaled.push_back(WithField(Record(identifier), 7, std::to_string(damage * 2)));
    }
    LoadTable(records);
    OpenGrid();
    ClickHeader(DamageColumn); // sorts by the column, and selects it
    ClickHeader(DamageColumn); // the other way
    dialogs->texts.push_back("2");
    GridPress(Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(Lines(), scaled);
    GridPress(Qt::Key_C, Qt::ControlModifier);
    QStringList expected;
    for (int value = 1199; value >= 0; --value)
        expected << QString::number(value * 2);
    EXPECT_EQ(QApplication::clipboard()->text(), expected.join('\n') + '\n');
    GridPress(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Lines(), records);
    EXPECT_TRUE(dialogs->messages.empty());
}

// The arrow keys, Tab, Home and End move across all columns as in one table,
// the focus going with the current cell from one pane to the other.
TEST_F(GridTest, KeysMoveAcrossBothPanes) {
    LoadTable();
    OpenGrid();
    GridPress(Qt::Key_Home, Qt::ControlModifier);
    GridPress(Qt::Key_Right);
    EXPECT_EQ(Current(), View()->index(0, FireTypeColumn));
    EXPECT_EQ(grid->focusWidget(), Pane(FireTypeColumn));
    GridPress(Qt::Key_Left);
    EXPECT_EQ(Current(), View()->index(0, IdentifierColumn));
    EXPECT_EQ(grid->focusWidget(), Pane(IdentifierColumn));
    GridPress(Qt::Key_End);
    EXPECT_EQ(Current(), View()->index(0, FlagsColumn));
    GridPress(Qt::Key_Tab); // on to the next row's first cell
    EXPECT_EQ(Current(), View()->index(1, IdentifierColumn));
    GridPress(Qt::Key_Backtab);
    EXPECT_EQ(Current(), View()->index(0, FlagsColumn));
    GridPress(Qt::Key_Home);
    EXPECT_EQ(Current(), View()->index(0, IdentifierColumn));
    GridPress(Qt::Key_Down);
    GridPress(Qt::Key_Right, Qt::ShiftModifier);
    GridPress(Qt::Key_Right, Qt::ShiftModifier);
    GridPress(Qt::Key_Down, Qt::ShiftModifier);
    GridPress(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(),
              "AK47\tINSTANT_HIT\t75.0\nM4\tINSTANT_HIT\t80.0\n");
    GridPress(Qt::Key_End, Qt::ControlModifier); // the last cell, selected
    EXPECT_EQ(Current(), View()->index(3, FlagsColumn));
    EXPECT_EQ(grid->focusWidget(), Pane(FlagsColumn));
    GridPress(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "1061\n");
    GridPress(Qt::Key_Home, Qt::ControlModifier);
    GridPress(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "ZED\n");
    // Flags are typed as a whole number; F1 shows the help.
    ClickCell(0, FlagsColumn);
    GridType("1x5");
    GridPress(Qt::Key_Return);
    EXPECT_EQ(Lines()[0], WithField(Zed, 22, "15"));
    GridPress(Qt::Key_F1);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages.back().title, "Information");
    const QString help = dialogs->messages.back().text;
    for (const char* part :
         {"All Weapons shows the table as a grid beside the main window",
          "Click a column's header to sort by it, again to reverse",
          "F2, Enter or typing edits a cell as its box would",
          "Keys: Ctrl+N New File, Ctrl+O Load File, Ctrl+S Save File, "
          "Ctrl+Shift+S Save File As.., Ctrl+W Close File, Ctrl+Q Quit, F1 "
          "Help, Ctrl+E Check Errors, F7 Show Changes, Ctrl+T All Weapons, "
          "Ctrl+G Chart, Ctrl+Z Undo, Ctrl+Shift+Z or Ctrl+Y Redo, Ctrl+F "
          "Filter, Ctrl+R Sort by This Column, Ctrl+C Copy, Ctrl+V Paste, "
          "Ctrl+Shift+E Set to, Ctrl+M Scale by, Ctrl+Shift+A Add.",
          "The filter keeps the weapons that pass every term", "FireType:MELEE", "Damage>100",
          "SAWNOFF|SPAS12|AA12", "a third time for file order", "The chart draws the weapons"})
        EXPECT_TRUE(help.contains(part)) << part;
}

// Dragging the edge of the identifiers' header widens their pane with it.
TEST_F(GridTest, IdentifiersPaneFollowsItsColumnsWidth) {
    LoadTable();
    OpenGrid();
    QTableView* pane = Pane(IdentifierColumn);
    QHeaderView* header = pane->horizontalHeader();
    const int width = header->sectionSize(IdentifierColumn);
    EXPECT_EQ(pane->width(), width + 2 * pane->frameWidth());
    const QPoint edge(width - 2, header->height() / 2);
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, edge);
    QTest::mouseMove(header->viewport(), edge + QPoint(20, 0));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, edge + QPoint(40, 0));
    EXPECT_EQ(header->sectionSize(IdentifierColumn), width + 40);
    EXPECT_EQ(pane->width(), width + 40 + 2 * pane->frameWidth());
}

// A table may hold an identifier twice (the checker only warns): every
// window addresses a weapon by its line, so each of the two is reached and
// edited on its own.
TEST_F(GridTest, AWeaponListedTwiceIsReachedAndEditedByItsLine) {
    const std::string first = WithField(Record("A"), 7, "1");
    const std::string other = WithField(Record("B"), 7, "2");
    const std::string second = WithField(Record("A"), 7, "3");
    LoadTable({first, other, second});
    EXPECT_EQ(Entries(), QStringList({"A", "A", "B"}));
    ChooseEntry(1);
    ShowPageOf("edDamage");
    EXPECT_EQ(Edit("edDamage")->text(), "3") << "the second A is the third line";
    Retype("edDamage", "30");
    Leave();
    EXPECT_EQ(Lines(), (std::vector<std::string>{first, other, WithField(second, 7, "30")}));

    OpenGrid();
    EXPECT_EQ(Current().row(), 2) << "the grid shows the main window's line";
    ClickCell(0, IdentifierColumn);
    EXPECT_EQ(Edit("edDamage")->text(), "1");
    ClickCell(2, IdentifierColumn);
    GridPress(Qt::Key_F2);
    GridType("c");
    GridPress(Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(Lines(), (std::vector<std::string>{first, other,
                                                 WithField(WithField(second, 7, "30"), 1, "C")}));
    EXPECT_EQ(Entries(), QStringList({"A", "B", "C"}));
    EXPECT_EQ(MainWeapon(), "C");
    EXPECT_EQ(Edit("edDamage")->text(), "30");
}

// The count of weapons follows a deletion in the main window.
TEST_F(GridTest, CountFollowsADeletionInTheMainWindow) {
    LoadTable({Zed, Ak47});
    OpenGrid();
    GridPress(Qt::Key_T, Qt::ControlModifier);
    Activate();
    dialogs->answers.push_back(MessageAnswer::Yes);
    Click("sbDelete"); // AK47, the weapon shown
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(CountText(), "1 weapons");
    EXPECT_EQ(GridWeapon(), "ZED");
}

// Whatever changes the table, the two windows show one weapon.
TEST_F(GridTest, BothWindowsShowTheSameWeapon) {
    struct Step {
        const char* name;
        std::function<void()> take;
        QString weapon; // empty: whichever, the same in both
    };
    const std::vector<Step> steps{
        {"opening the grid", [&] { OpenGrid(); }, "AK47"},
        {"a sort", [&] { ClickHeader(DamageColumn); }, ""},
        {"a weapon added",
         [&] {
             GridPress(Qt::Key_T, Qt::ControlModifier);
             Activate();
             dialogs->texts.push_back("BOW");
             Click("sbAdd");
         },
         "BOW"},
        {"the addition undone", [&] { Press(Qt::Key_Z, Qt::ControlModifier); }, "AK47"},
        {"a weapon chosen in the grid",
         [&] {
             OpenGrid();
             ClickCell(ShownIdentifiers().indexOf("M4"), DamageColumn);
         },
         "M4"},
        {"the weapon deleted",
         [&] {
             GridPress(Qt::Key_T, Qt::ControlModifier);
             Activate();
             dialogs->answers.push_back(MessageAnswer::Yes);
             Click("sbDelete");
         },
         "AK47"},
        {"the deletion undone", [&] { Press(Qt::Key_Z, Qt::ControlModifier); }, "M4"},
        {"another table loaded",
         [&] { LoadFile(Zed + "\r\n" + Grenade + "\r\n" + M4 + "\r\n", "other.dat"); }, "grenade"},
        {"a new table",
         [&] {
             Click("sbNew");
             dialogs->texts.push_back("X");
             Click("sbAdd");
         },
         "X"},
    };
    LoadTable();
    for (const Step& step : steps) {
        step.take();
        if (!step.weapon.isEmpty()) {
            EXPECT_EQ(MainWeapon(), step.weapon) << step.name;
        }
        EXPECT_EQ(GridWeapon(), MainWeapon()) << step.name;
    }
}

// Qt's own tester watches the grid's model through edits, rows added and
// removed, undo and redo: the views are told of each change as Qt's model
// protocol has it.
TEST_F(GridTest, ModelKeepsQtsProtocolThroughEditsUndoAndRedo) {
    LoadTable();
    OpenGrid();
    auto* order = qobject_cast<QSortFilterProxyModel*>(View());
    ASSERT_NE(order, nullptr);
    static QStringList failures;
    failures.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext& context, const QString& text) {
            if (QByteArray(context.category) == "qt.modeltest")
                failures << text;
        });
    {
        QAbstractItemModelTester source(order->sourceModel(),
                                        QAbstractItemModelTester::FailureReportingMode::Warning);
        QAbstractItemModelTester shown(order,
                                       QAbstractItemModelTester::FailureReportingMode::Warning);
        ClickCell(1, DamageColumn);
        GridType("5");
        GridPress(Qt::Key_Return);
        GridPress(Qt::Key_T, Qt::ControlModifier);
        Activate();
        dialogs->texts.push_back("BOW");
        Click("sbAdd");
        Choose("ZED"); // the first row: its copy goes between two rows
        dialogs->texts.push_back("COPY");
        Press(Qt::Key_D, Qt::ControlModifier);
        dialogs->answers.push_back(MessageAnswer::Yes);
        Click("sbDelete");
        for (int i = 0; i < 4; ++i)
            Press(Qt::Key_Z, Qt::ControlModifier);
        for (int i = 0; i < 4; ++i)
            Press(Qt::Key_Y, Qt::ControlModifier);
        dialogs->answers.push_back(MessageAnswer::No); // to saving the changes
        Click("sbNew");
    }
    qInstallMessageHandler(previous);
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
    EXPECT_EQ(Rows(), 0);
}

} // namespace

// The filter by fields: a field's text, numbers by value, alternatives; a
// term it cannot read is left out, marked and named in the tool tip.
TEST_F(GridTest, FiltersByFieldsAndAlternatives) {
    LoadTable();
    OpenGrid();
    QLineEdit* filter = grid->findChild<QLineEdit*>("edFilter");
    EXPECT_TRUE(filter->toolTip().contains("Damage>100")) << filter->toolTip().toStdString();
    const struct {
        const char* query;
        QStringList shown;
    } table[] = {
        {"FireType:MELEE", {"ZED"}},
        {"firetype:hit", {"AK47", "M4"}},
        {"Damage>19", {"ZED", "M4"}},
        {"Damage>=19 Reload<=900 Range>50", {"M4"}},
        {"Range=75", {"AK47"}},
        {"ZED|grenade|nothing", {"ZED", "grenade"}},
        {"FireType:INSTANT M4|AK47 Damage<50", {"AK47"}},
    };
    for (const auto& row : table) {
        GridPress(Qt::Key_F, Qt::ControlModifier);
        GridType(row.query);
        EXPECT_EQ(ShownIdentifiers(), row.shown) << row.query;
        EXPECT_FALSE(filter->toolTip().contains("Left out")) << row.query;
    }
    // Unreadable: left out and named; the box shows it in red.
    GridPress(Qt::Key_F, Qt::ControlModifier);
    const QImage plain = filter->grab().toImage();
    GridType("Damage>abc");
    EXPECT_EQ(ShownIdentifiers(), QStringList({"ZED", "AK47", "M4", "grenade"}));
    EXPECT_TRUE(filter->toolTip().contains("Damage>abc: 'abc' is not a number"))
        << filter->toolTip().toStdString();
    const auto reddish = [](const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor colour = image.pixelColor(x, y);
                count += colour.red() > 150 && colour.green() < 90 && colour.blue() < 90;
            }
        }
        return count;
    };
    EXPECT_EQ(reddish(plain), 0);
    EXPECT_GT(reddish(filter->grab().toImage()), 10) << "the term is not marked";
    GridType(" ak");
    EXPECT_EQ(ShownIdentifiers(), QStringList({"AK47"}));
    GridPress(Qt::Key_A, Qt::ControlModifier);
    GridType("Damage>1");
    EXPECT_FALSE(filter->toolTip().contains("Left out"));
    EXPECT_EQ(reddish(filter->grab().toImage()), 0) << "a mark is left";
    EXPECT_FALSE(Document().Modified());
}

// Select All and the number commands reach exactly the weapons shown.
TEST_F(GridTest, SelectAllAndScaleActOnTheWeaponsShown) {
    LoadTable();
    OpenGrid();
    GridPress(Qt::Key_F, Qt::ControlModifier);
    GridType("Damage<=35 Damage>9");
    EXPECT_EQ(ShownIdentifiers(), QStringList({"ZED", "AK47"}));
    GridPress(Qt::Key_Return);
    GridPress(Qt::Key_A, Qt::ControlModifier);
    GridPress(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text().count('\n'), 2);
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("ZED\tMELEE"));
    ClickHeader(DamageColumn); // the column of the shown weapons
    dialogs->texts.push_back("2");
    GridPress(Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(Lines(), (std::vector<std::string>{WithField(Zed, 7, "70"), WithField(Ak47, 7, "38"),
                                                 M4, Grenade}));
    EXPECT_TRUE(dialogs->messages.empty());
}

// A third click on a header, and Ctrl+R a third time, give file order back;
// a sort by a click shows the top of the sorted column.
TEST_F(GridTest, ThirdClickGivesFileOrderAndASortShowsTheTop) {
    LoadTable();
    OpenGrid();
    const QStringList fileOrder{"ZED", "AK47", "M4", "grenade"};
    ClickHeader(DamageColumn);
    EXPECT_EQ(ShownIdentifiers(), QStringList({"grenade", "AK47", "ZED", "M4"}));
    ClickHeader(DamageColumn);
    EXPECT_EQ(ShownIdentifiers(), QStringList({"M4", "ZED", "AK47", "grenade"}));
    ClickHeader(DamageColumn);
    EXPECT_EQ(ShownIdentifiers(), fileOrder);
    EXPECT_EQ(Pane(DamageColumn)->horizontalHeader()->sortIndicatorSection(), -1);
    ClickHeader(DamageColumn); // and round again
    EXPECT_EQ(ShownIdentifiers(), QStringList({"grenade", "AK47", "ZED", "M4"}));

    ClickCell(0, RangeColumn);
    GridPress(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(ShownIdentifiers(), QStringList({"ZED", "grenade", "AK47", "M4"}));
    GridPress(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(ShownIdentifiers(), QStringList({"M4", "AK47", "grenade", "ZED"}));
    GridPress(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(ShownIdentifiers(), fileOrder);
    GridPress(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(ShownIdentifiers(), QStringList({"ZED", "grenade", "AK47", "M4"}));
    EXPECT_FALSE(Document().Modified());
}

TEST_F(GridTest, ASortByAClickShowsTheFirstRowWithTheCurrentCellKept) {
    std::vector<std::string> records;
    for (int weapon = 0; weapon < 300; ++weapon)
        records.push_back(
            WithField(Record("W" + std::to_string(weapon)), 7, std::to_string(1000 - weapon)));
    LoadTable(records);
    OpenGrid();
    ClickCell(0, DamageColumn);
    for (int page = 0; page < 40; ++page)
        GridPress(Qt::Key_PageDown); // to the last row, at the bottom
    const QModelIndex current = Current();
    const QString weapon = Cell(current.row(), IdentifierColumn);
    ASSERT_EQ(weapon, "W299");
    ClickHeader(DamageColumn); // W299 has the lowest Damage: sorted first
    QTableView* values = Pane(DamageColumn);
    EXPECT_EQ(values->rowAt(0), 0) << "the view does not show the top";
    EXPECT_EQ(Cell(0, DamageColumn), "701");
    ClickHeader(DamageColumn); // W299 last
    EXPECT_EQ(values->rowAt(0), 0) << "the view does not show the top";
    EXPECT_EQ(Cell(0, DamageColumn), "1000");
    const QModelIndex kept = Current();
    ASSERT_TRUE(kept.isValid());
    EXPECT_TRUE(values->selectionModel()->isSelected(kept));
}

// The chart of the shown rows ------------------------------------------------

class ChartTest : public GridTest {
protected:
    // Three melee weapons, one of them without a number for its Damage.
    void LoadWeapons() {
        LoadTable({WithField(Record("FIST", "MELEE"), 7, "10"), Ak47,
                   WithField(Record("KNIFE", "MELEE"), 7, "25"), M4,
                   WithField(Record("BAT", "MELEE"), 7, "x")});
    }

    ChartWindow* ShownChart() const {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* chart = qobject_cast<ChartWindow*>(top); chart && chart->isVisible())
                return chart;
        }
        return nullptr;
    }

    // The bars as drawn: identifier and value.
    static std::vector<std::pair<std::string, double>> Bars(const ChartWindow& chart) {
        std::vector<std::pair<std::string, double>> bars;
        for (const ChartPoint& point : chart.View().Data().points)
            bars.emplace_back(point.identifier, point.y);
        return bars;
    }

    // What the bars of a field should be: the document's lines that the grid
    // shows, in its order, whose cell is a number.
    std::vector<std::pair<std::string, double>> Expected(weapondata::Field field) const {
        std::vector<std::pair<std::string, double>> bars;
        for (const QString& identifier : ShownIdentifiers()) {
            for (const std::string& line : Lines()) {
                if (weapondata::GetToken(line, weapondata::Identifier) != identifier.toStdString())
                    continue;
                bool number = false;
                const double value =
                    QString::fromStdString(weapondata::GetToken(line, field)).toDouble(&number);
                if (number)
                    bars.emplace_back(identifier.toStdString(), value);
            }
        }
        return bars;
    }

    int PointOf(const ChartWindow& chart, const std::string& identifier) const {
        const auto& points = chart.View().Data().points;
        for (std::size_t at = 0; at < points.size(); ++at) {
            if (points[at].identifier == identifier)
                return static_cast<int>(at);
        }
        return -1;
    }

    void ClickPoint(ChartWindow& chart, const std::string& identifier) {
        auto* view = chart.findChild<ChartView*>("chartView");
        const int point = PointOf(chart, identifier);
        ASSERT_GE(point, 0) << identifier;
        const QPointF place = view->PlaceOf(point);
        ASSERT_FALSE(place.isNull()) << identifier << " is not drawn";
        ClickOn(view, place.toPoint());
    }

    QString Caption(const ChartWindow& chart) const {
        return chart.findChild<QLabel*>("lblChartCaption")->text();
    }
};

TEST_F(ChartTest, FollowsTheGridsRowsAndChoosesAWeapon) {
    LoadWeapons();
    OpenGrid();
    ClickCell(0, DamageColumn);
    GridPress(Qt::Key_G, Qt::ControlModifier);
    ChartWindow* chart = ShownChart();
    ASSERT_NE(chart, nullptr) << "Ctrl+G showed no chart";
    EXPECT_EQ(chart->windowTitle(), "Chart - weapon.dat");
    EXPECT_EQ(Bars(*chart), Expected(weapondata::Damage));
    EXPECT_EQ(Bars(*chart).size(), 4u);
    EXPECT_EQ(Caption(*chart), "4 weapons, 1 weapon without a number");

    // Filtered in the grid: only the melee weapons.
    ActivateGrid();
    GridPress(Qt::Key_F, Qt::ControlModifier);
    GridType("FireType:MELEE");
    const std::vector<std::pair<std::string, double>> melee{{"FIST", 10}, {"KNIFE", 25}};
    EXPECT_EQ(Bars(*chart), melee);
    EXPECT_EQ(Bars(*chart), Expected(weapondata::Damage));
    EXPECT_EQ(Caption(*chart), "2 weapons, 1 weapon without a number");

    // An edit of a cell, and its undo, show at once.
    GridPress(Qt::Key_Return);
    ClickCell(1, DamageColumn); // KNIFE
    GridType("40");
    GridPress(Qt::Key_Return);
    EXPECT_EQ(Bars(*chart),
              (std::vector<std::pair<std::string, double>>{{"FIST", 10}, {"KNIFE", 40}}));
    EXPECT_EQ(Bars(*chart), Expected(weapondata::Damage));
    GridPress(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Bars(*chart), melee);

    // A sort in the grid is the bars' order.
    ClickHeader(DamageColumn);
    ClickHeader(DamageColumn);
    EXPECT_EQ(Bars(*chart),
              (std::vector<std::pair<std::string, double>>{{"KNIFE", 25}, {"FIST", 10}}));

    // A click on a bar chooses its weapon in the grid and the main window.
    ClickPoint(*chart, "FIST");
    EXPECT_EQ(Cell(Current().row(), IdentifierColumn), "FIST");
    EXPECT_EQ(Selector()->currentText(), "FIST");
    ClickPoint(*chart, "KNIFE");
    EXPECT_EQ(Cell(Current().row(), IdentifierColumn), "KNIFE");
    EXPECT_EQ(Selector()->currentText(), "KNIFE");
    EXPECT_FALSE(Document().Modified());
}

TEST_F(ChartTest, DrawsAScatterOfTwoColumns) {
    LoadWeapons();
    OpenGrid();
    ClickOn(grid->findChild<QPushButton*>("btnChart"));
    ChartWindow* chart = ShownChart();
    ASSERT_NE(chart, nullptr) << "the button showed no chart";
    ClickOn(chart->findChild<QRadioButton*>("rbScatter"));
    EXPECT_EQ(chart->View().ShownKind(), ChartView::Kind::Scatter);
    // Damage against Reload: BAT has no number.
    std::vector<std::tuple<std::string, double, double>> points;
    for (const ChartPoint& point : chart->View().Data().points)
        points.emplace_back(point.identifier, point.x, point.y);
    const std::vector<std::tuple<std::string, double, double>> expected{
        {"FIST", 1000, 10}, {"AK47", 1000, 19}, {"KNIFE", 1000, 25}, {"M4", 900, 100}};
    EXPECT_EQ(points, expected);
    EXPECT_EQ(Caption(*chart), "4 weapons, 1 weapon without a number");
    ClickPoint(*chart, "M4");
    EXPECT_EQ(Cell(Current().row(), IdentifierColumn), "M4");
    EXPECT_EQ(Selector()->currentText(), "M4");
}

TEST_F(ChartTest, SavesAsPngAndSvg) {
    LoadWeapons();
    OpenGrid();
    ClickCell(0, DamageColumn);
    GridPress(Qt::Key_G, Qt::ControlModifier);
    ChartWindow* chart = ShownChart();
    ASSERT_NE(chart, nullptr);
    testsupport::TempDir dir;
    const QString png = QString::fromStdString(dir.File("chart.png"));
    const QString svg = QString::fromStdString(dir.File("chart.svg"));
    dialogs->savePaths.push_back(png);
    ClickOn(chart->findChild<QPushButton*>("btnSavePng"));
    dialogs->savePaths.push_back(svg);
    ClickOn(chart->findChild<QPushButton*>("btnSaveSvg"));
    EXPECT_TRUE(dialogs->messages.empty());

    QImage image;
    ASSERT_TRUE(image.load(png, "PNG"));
    const QSize size = chart->findChild<ChartView*>("chartView")->size();
    EXPECT_EQ(image.size(), size);
    // A bar in the colour of its fire type.
    bool melee = false;
    for (int y = 0; y < image.height() && !melee; ++y) {
        for (int x = 0; x < image.width() && !melee; ++x)
            melee = image.pixelColor(x, y) == FireTypeColour(0);
    }
    EXPECT_TRUE(melee);

    QSvgRenderer renderer(svg);
    EXPECT_TRUE(renderer.isValid());
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    for (const char* part : {"<svg", "FIST", "KNIFE", "Chart - weapon.dat"})
        EXPECT_TRUE(text.contains(part)) << part;

    // A file that cannot be written is said so.
    dialogs->savePaths.push_back(QString::fromStdString(dir.File("no/such/folder/chart.png")));
    ClickOn(chart->findChild<QPushButton*>("btnSavePng"));
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_TRUE(dialogs->messages.back().text.startsWith("Unable to save to"));
}
