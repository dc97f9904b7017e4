/*
 * One pane of the two-pane weapon grid, built on QTableView: it hides the model's columns outside
 * its range and overrides cursor moves, keys and Shift-clicks so that moving, extending a range
 * and Ctrl+Home/End act across every column of the model as one table. Range selections start from
 * the SelectionAnchor shared by both panes, whose extending flag is held while ExtendSelectionTo
 * rewrites the selection. Editing goes through the CellDelegate; CommitEditor and DropEditor let
 * the window close an open editor, and edit turns down a typed character the cell's field would
 * not take.
 */
#include "grid/weapongridview.h"

#include "grid/cellediting.h"
#include "grid/weapongridmodel.h"
#include "kit/refusalmark.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

using namespace weapondata;

WeaponGridView::WeaponGridView(int firstColumn, int lastColumn, SelectionAnchor& anchor,
                               QWidget* parent)
    : QTableView(parent)
    , first_(firstColumn)
    , last_(lastColumn)
    , anchor_(anchor) {
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // AnyKeyPressed lets typing open an editor; edit below refuses characters the field does not
    // take, and keyboardSearch is empty so typing never jumps.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setTabKeyNavigation(true);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setContextMenuPolicy(Qt::CustomContextMenu);
    verticalHeader()->hide();
    // Every row has the one height, which also keeps the two panes level.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The font height plus 6 pixels of room; a 16-pixel font gives 22-pixel rows.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setSortIndicatorShown(true);
    // Section -1 shows no indicator, matching the unsorted file order that the order model uses
    // for column -1.
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    horizontalHeader()->setHighlightSections(true);
}

std::optional<QAbstractItemView::CursorAction> WeaponGridView::MoveOfKey(int key) {
    switch (key) {
    case Qt::Key_Up:
        return MoveUp;
    case Qt::Key_Down:
        return MoveDown;
    case Qt::Key_Left:
        return MoveLeft;
    case Qt::Key_Right:
        return MoveRight;
    case Qt::Key_Home:
        return MoveHome;
    case Qt::Key_End:
        return MoveEnd;
    case Qt::Key_PageUp:
        return MovePageUp;
    case Qt::Key_PageDown:
        return MovePageDown;
    default:
        return std::nullopt;
    }
}

void WeaponGridView::setModel(QAbstractItemModel* model) {
    QTableView::setModel(model);
    // Runs on each setModel, so both panes can share one model and still split its columns; a null
    // model skips the loop.
    for (int column = 0; model && column < model->columnCount(); ++column)
        setColumnHidden(column, !ShowsColumn(column));
}

void WeaponGridView::SetBottomMargin(int height) {
    bottomMargin_ = height;
    // Applies the new margin at once instead of waiting for the next layout.
    updateGeometries();
}

QWidget* WeaponGridView::OpenEditor() const {
    // Only a CellDelegate can name its open editor; with any other delegate the answer is null.
    const auto* delegate = qobject_cast<const CellDelegate*>(itemDelegate());
    return delegate ? delegate->OpenEditor() : nullptr;
}

bool WeaponGridView::CommitEditor(QWidget* editor) {
    commitData(editor);
    // The model gets the text first; a line box marked refused after that stays open with its
    // text, and false tells the caller nothing was closed.
    if (auto* box = qobject_cast<QLineEdit*>(editor); box && IsMarkedRefused(*box))
        return false;
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

void WeaponGridView::DropEditor(QWidget* editor) {
    // RevertModelCache closes without any commit.
    closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

void WeaponGridView::updateGeometries() {
    // The table sets the margins for its headers each time; the room at the
    // bottom is added again.
    QTableView::updateGeometries();
    QMargins margins = viewportMargins();
    // Compared first so that an unchanged margin is not set again.
    if (margins.bottom() != bottomMargin_) {
        margins.setBottom(bottomMargin_);
        setViewportMargins(margins);
    }
}

QModelIndex WeaponGridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = currentIndex();
    // With no current cell or no model the base class chooses.
    if (!current.isValid() || !model())
        return QTableView::moveCursor(action, modifiers);
    // Across every column of both panes, not only this pane's.
    const int lastColumn = model()->columnCount() - 1;
    const int lastRow = model()->rowCount() - 1;
    const int row = current.row();
    const int column = current.column();
    const bool control = modifiers.testFlag(Qt::ControlModifier);
    switch (action) {
    case MoveLeft:
        // Clamped at the edges: Left in column 0 stays in column 0.
        return model()->index(row, std::max(column - 1, 0));
    case MoveRight:
        return model()->index(row, std::min(column + 1, lastColumn));
    case MoveHome:
        // Home keeps the row and Ctrl+Home goes to row 0; from cell (5,3) Home gives (5,0) and
        // Ctrl+Home (0,0).
        return model()->index(control ? 0 : row, 0);
    case MoveEnd:
        return model()->index(control ? lastRow : row, lastColumn);
    case MoveNext:
        // Tab wraps: from the last column of row 4 it goes to column 0 of row 5, and at the very
        // last cell it stays put.
        if (column < lastColumn)
            return model()->index(row, column + 1);
        return row < lastRow ? model()->index(row + 1, 0) : current;
    case MovePrevious:
        if (column > 0)
            return model()->index(row, column - 1);
        // Backtab from column 0 of row 5 goes to the last column of row 4, and at the first cell
        // it stays.
        return row > 0 ? model()->index(row - 1, lastColumn) : current;
    case MoveUp:
    case MoveDown:
    case MovePageUp:
    case MovePageDown:
        // Vertical moves keep the column, so the base class handles them.
        break;
    }
    return QTableView::moveCursor(action, modifiers);
}

void WeaponGridView::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad modifier is dropped so that keypad Enter and keypad arrows count as the main
    // keys.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // While an editor is open, Enter goes on to the base class and the editor.
    if (enter && modifiers == Qt::NoModifier && state() != EditingState) {
        // Enter starts editing, as F2 does.
        if (currentIndex().isValid())
            edit(currentIndex(), EditKeyPressed, event);
        // Accepted even with no current cell, so Enter outside editing never reaches the base
        // class.
        event->accept();
        return;
    }
    // Ctrl+Home and Ctrl+End go to the first and the last cell and select
    // it, as in a spreadsheet, not only move the current cell.
    if (modifiers == Qt::ControlModifier && currentIndex().isValid() &&
        (event->key() == Qt::Key_Home || event->key() == Qt::Key_End)) {
        // MoveOfKey has a move for both Home and End, so the optional holds one here.
        const QModelIndex target = moveCursor(*MoveOfKey(event->key()), modifiers);
        selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
        event->accept();
        return;
    }
    if (modifiers.testFlag(Qt::ShiftModifier) && currentIndex().isValid()) {
        if (const auto move = MoveOfKey(event->key())) {
            // Shift is taken off so the target is that of the plain key; Ctrl stays, so
            // Shift+Ctrl+End reaches the last cell.
            ExtendSelectionTo(moveCursor(*move, modifiers & ~Qt::ShiftModifier));
            event->accept();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void WeaponGridView::mousePressEvent(QMouseEvent* event) {
    const QModelIndex cell = indexAt(event->position().toPoint());
    // Only a plain Shift+left click with an anchor set is handled here; any other click goes to
    // the base class.
    if (event->button() == Qt::LeftButton && event->modifiers() == Qt::ShiftModifier &&
        cell.isValid() && anchor_.cell.isValid()) {
        // The base class is skipped, so the pane takes focus itself.
        setFocus(Qt::MouseFocusReason);
        ExtendSelectionTo(cell);
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

bool WeaponGridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // A character that the cell would not take starts no edit.
    if (trigger == AnyKeyPressed && event && event->type() == QEvent::KeyPress && index.isValid()) {
        // The column maps to its field, the same in both panes since they share the model's
        // columns.
        const ValueKind kind = FieldInfo(WeaponGridModel::FieldOfColumn(index.column())).kind;
        // Only kinds typed into a cell are checked; for the others the base class decides.
        if (IsTypedIntoCell(kind) &&
            !FilteredCellEdit::TakesKey(kind, *static_cast<QKeyEvent*>(event)))
            return false;
    }
    return QTableView::edit(index, trigger, event);
}

void WeaponGridView::ExtendSelectionTo(const QModelIndex& cell) {
    if (!cell.isValid())
        return;
    // With no anchor the range starts at the current cell.
    const QModelIndex from = anchor_.cell.isValid() ? QModelIndex(anchor_.cell) : currentIndex();
    // The rectangle between the two corners: anchor (2,5) and cell (6,1) give rows 2 to 6 and
    // columns 1 to 5, across both panes.
    const QItemSelection range(
        model()->index(std::min(from.row(), cell.row()), std::min(from.column(), cell.column())),
        model()->index(std::max(from.row(), cell.row()), std::max(from.column(), cell.column())));
    // Held over the two calls below, so the anchor stays put while the current cell moves, as
    // SelectionAnchor's rule says.
    anchor_.extending = true;
    // NoUpdate moves the current cell only; the select call then replaces the whole selection with
    // the range.
    selectionModel()->setCurrentIndex(cell, QItemSelectionModel::NoUpdate);
    selectionModel()->select(range, QItemSelectionModel::ClearAndSelect);
    anchor_.extending = false;
}
