#pragma once

// "All Weapons": a second window that shows the open document as a grid, one
// row per weapon in file order and one column per field, beside the main
// window and in step with it. It sorts and filters its view, and edits the
// document by the document's own rules: a cell, many number cells at once, or
// a block pasted from a spreadsheet, each edit one step of the history.

#include "kit/appinfo.h"
#include "kit/failuretext.h"
#include "kit/modaldialogs.h"
#include "currentweapon.h"
#include "weapondocument.h"
#include "grid/weapongridview.h"

#include <QWidget>
#include <functional>
#include <vector>

class CellDelegate;
class ChartWindow;
class QLabel;
class QLineEdit;
class WeaponGridModel;
class WeaponGridOrder;
enum class GridCommand;

// What the grid asks of the main window.
struct GridLink {
    // Writes back a value still typed in a record box, before a grid edit.
    std::function<void()> writeBack;
    std::function<void()> undo;
    std::function<void()> redo;
    std::function<void()> showMainWindow;
    // The file part of the main window's caption ("Untitled.dat" for a new
    // table).
    std::function<QString()> fileName;
};

class WeaponGrid : public QWidget {
    Q_OBJECT

public:
    // Shows the document, and the current weapon as its current row.
    WeaponGrid(weapondata::WeaponDocument& document, weapondata::CurrentWeapon& current,
               ModalDialogs& dialogs, GridLink link);
    ~WeaponGrid() override;

    // Shows the window in front, with the keyboard focus on the current cell:
    // the current weapon's identifier when no cell was chosen before.
    void ShowInFront();

private:
    // Makes the row of the line current, when the view shows it: another
    // window chose its weapon, or the document moved it.
    void ShowLine(int line);

    enum class NumberCommand { SetTo, ScaleBy, Add };

    // A cell of the view, by its row and column there.
    struct ViewCell {
        int row;
        int column;
        friend auto operator<=>(const ViewCell&, const ViewCell&) = default;
    };

    void BuildLayout();
    void BindShortcuts();
    void Run(GridCommand command);
    void FollowDocument(const weapondata::DocumentChange& change);
    void ShowTitle();
    void ShowCount();
    void FitColumns();
    void FollowCurrentCell(const QModelIndex& current, const QModelIndex& previous);
    void FocusCurrentCell();
    // Sorts by the column, -1 for file order; a sort by a header click shows
    // the top of the column.
    void SortBy(int column, Qt::SortOrder order, bool fromHeader = false);
    // A header clicked: ascending, descending, then file order again.
    void SortByHeader(int column, Qt::SortOrder order);
    void SortByCurrentColumn();
    void FilterBy(const QString& text);
    // Opens the chart beside the grid, or brings it to the front.
    void ShowChart();
    // Makes a shown row current here and chooses its weapon in the main
    // window: a choice made in the chart.
    void ChooseRow(int row);
    void ShowCellMenu(WeaponGridView* pane, const QPoint& position);
    // The grid's own help, with its keys.
    void ShowHelp();
    WeaponGridView* PaneOf(int column) const;
    // The focus is on the cells, not on the filter or an open editor.
    bool CellsHaveFocus() const;

    // Editing (gridediting.cpp).
    void CommitCell(int line, weapondata::Field field, const weapondata::FieldValue& value);
    void AskIdentifierAgain(int line, const std::string& typed, weapondata::EditOutcome outcome);
    void CopyCells();
    void PasteCells();
    void RunNumberCommand(NumberCommand command);
    void Undo();
    void Redo();
    // Runs an edit with a large selection set aside, selected again after
    // (when again is set) wherever its rows moved: a view that sorts again
    // keeps a selection by a persistent index per row, which for many cells
    // costs more than the edit itself.
    void WithSelectionAside(const std::function<void()>& edit, bool again);
    // The selected cells in the view's order, or the current one.
    std::vector<ViewCell> SelectedCells() const;
    int LineOf(const ViewCell& cell) const;
    // "AK47, Damage": the weapon of the line and the field.
    QString CellName(int line, weapondata::Field field) const;
    void Error(const QString& text);
    // Runs a command; a failure that it does not expect is shown in the
    // application's failure box and ends it.
    template <typename Body> void Guarded(Body&& body);

    weapondata::WeaponDocument& document_;
    weapondata::CurrentWeapon& current_;
    int currentListener_ = 0;
    ModalDialogs& dialogs_;
    GridLink link_;
    WeaponGridModel* model_ = nullptr;
    WeaponGridOrder* order_ = nullptr;
    // The identifiers' pane has a delegate of its own: it edits a refused
    // identifier again.
    CellDelegate* identifierDelegate_ = nullptr;
    SelectionAnchor anchor_;
    WeaponGridView* identifiers_ = nullptr;
    WeaponGridView* values_ = nullptr;
    QLineEdit* filter_ = nullptr;
    QLabel* count_ = nullptr;
    ChartWindow* chart_ = nullptr;
    int listener_ = 0;
    // The current row follows the main window's choice; it is not a choice
    // of the user's here.
    bool followingMain_ = false;
};

template <typename Body> void WeaponGrid::Guarded(Body&& body) {
    try {
        body();
    } catch (const std::exception& failure) {
        dialogs_.ShowMessage(MessageKind::Error, ApplicationTitle, FailureBoxText(failure));
    }
}
