#pragma once

// "All Weapons": a second window that shows the open document as a grid, one
// row per weapon in file order and one column per field, beside the main
// window and in step with it. It sorts and filters its view, and edits the
// document by the document's own rules: a cell, many number cells at once, or
// a block pasted from a spreadsheet, each edit one step of the history.

#include "editor/commands.h"
#include "editor/editor.h"
#include "editor/pendingtyping.h"
#include "grid/weapongridview.h"
#include "weapondocument.h"

#include <QWidget>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

class CellDelegate;
class Editor;
class QAction;
class QLabel;
class QLineEdit;
class WeaponGridModel;
class WeaponGridOrder;

namespace weapondata {
class CurrentWeapon;
}

class WeaponGrid : public QWidget, public PendingTyping {
    Q_OBJECT

public:
    // Shows the editor's table, and the current weapon as its current row.
    explicit WeaponGrid(Editor& editor);
    ~WeaponGrid() override;

    // Shows the window in front, with the keyboard focus on the current cell:
    // the current weapon's identifier when no cell was chosen before.
    void ShowInFront();

    // The rows as the grid shows them, filtered and sorted, for a view that
    // follows them (the chart): a row's record line, and a row chosen as a
    // click on it chooses it.
    const QAbstractItemModel* ShownRows() const;
    std::string_view LineOfShownRow(int row) const;
    // Makes a shown row current here and chooses its weapon in every window.
    void ChooseShownRow(int row);
    // The field of the current cell's column.
    weapondata::Field CurrentField() const;

    // The typing of a cell being edited, written as Enter writes it.
    bool WriteTyping(QString& refusal) override;
    void ShowRefusedTyping() override;

signals:
    void CurrentFieldChanged(weapondata::Field field);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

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
    void BindCommands();
    void RunOwn(CommandId command);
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
    void ShowCellMenu(WeaponGridView* pane, const QPoint& position);
    // The open editor of a cell, and its pane; null for none.
    QWidget* OpenEditor(WeaponGridView** pane = nullptr) const;
    // The open editor holds a text that is no value of its field.
    bool EditorRefused() const;
    WeaponGridView* PaneOf(int column) const;
    // The focus is on the cells, not on the filter or an open editor.
    bool CellsHaveFocus() const;

    // Editing (gridediting.cpp).
    void CommitCell(int line, weapondata::Field field, const weapondata::FieldValue& value);
    void AskIdentifierAgain(int line, const std::string& typed, weapondata::EditOutcome outcome);
    void CopyCells();
    void PasteCells();
    void RunNumberCommand(NumberCommand command);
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
    // Runs a handler; a failure that it does not expect is shown in the
    // application's failure box and ends it.
    template <typename Body> void Guarded(Body&& body);

    Editor& editor_;
    weapondata::WeaponDocument& document_;
    weapondata::CurrentWeapon& current_;
    int currentListener_ = 0;
    std::map<CommandId, QAction*> actions_;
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
    int listener_ = 0;
    // The current row follows the main window's choice; it is not a choice
    // of the user's here.
    bool followingMain_ = false;
    // A cell's value is being written: the typing it asks the editor to
    // write first is not the cell's again.
    bool committing_ = false;
    // The window is going: a closing editor writes nothing.
    bool going_ = false;
};

template <typename Body> void WeaponGrid::Guarded(Body&& body) {
    editor_.Handle(std::forward<Body>(body));
}
