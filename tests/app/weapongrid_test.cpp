// The window of all weapons, driven by keys and clicks: opening it, sorting,
// filtering, editing cells, the number commands, the clipboard and the
// history, in step with the main window; each edit checked against the
// document's lines byte for byte and the main window's boxes.

#include "windowtest.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>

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
            ASSERT_EQ(grid->childAt(pane->viewport()->mapTo(grid, cell.center())), pane->viewport());
            QTest::mouseClick(pane->viewport(), button, modifiers, cell.center());
        }
    }

    void ClickHeader(int column) {
        QHeaderView* header = Pane(column)->horizontalHeader();
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        ClickOn(header->viewport(), QPoint(x, header->height() / 2));
    }

    QString CountText() const { return grid->findChild<QLabel*>("lblCount")->text(); }

    QWidget* grid = nullptr;
};

TEST_F(GridTest, OpensWithCtrlTOnTheFirstRowsIdentifier) {
    Press(Qt::Key_T, Qt::ControlModifier); // no table: nothing to show
    EXPECT_EQ(ShownGrid(), nullptr);

    LoadTable();
    OpenGrid();
    EXPECT_EQ(grid->windowTitle(), "All Weapons - weapon.dat");
    EXPECT_EQ(ShownIdentifiers(), QStringList({"ZED", "AK47", "M4", "grenade"}));
    EXPECT_EQ(Current(), View()->index(0, IdentifierColumn));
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
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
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
    EXPECT_EQ(grid->windowTitle(), "All Weapons - Untitled.dat");
    EXPECT_EQ(Rows(), 0);
}

} // namespace
