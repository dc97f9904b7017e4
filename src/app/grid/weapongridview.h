#pragma once

// One pane of the grid of all weapons. The grid shows the identifier column
// in a pane of its own, beside the pane of the other columns, so that it
// stays in view when the others scroll sideways. Both panes show the same
// rows and share the current cell and the selection; the keys move across
// all columns as if there were one table, and a range selected with Shift
// spans both panes from one anchor.

#include <QPersistentModelIndex>
#include <QTableView>
#include <optional>

// Where a range selection starts: the current cell, unless the range is
// being extended. Shared by the panes of one grid.
struct SelectionAnchor {
    QPersistentModelIndex cell;
    bool extending = false;
};

class WeaponGridView : public QTableView {
    Q_OBJECT

public:
    // Shows the model's columns first to last and hides the others.
    WeaponGridView(int firstColumn, int lastColumn, SelectionAnchor& anchor, QWidget* parent);

    void setModel(QAbstractItemModel* model) override;
    using QTableView::edit;
    bool ShowsColumn(int column) const { return column >= first_ && column <= last_; }
    bool Editing() const { return state() == EditingState; }
    // Room at the bottom of the pane, level with the other pane's scroll bar.
    void SetBottomMargin(int height);

    // The editor of a cell open now; null for none.
    QWidget* OpenEditor() const;
    // Writes the editor's text as Enter writes it and closes it; false when
    // the text is no value of its field and the editor stays open with it.
    bool CommitEditor(QWidget* editor);
    // Closes the editor without writing.
    void DropEditor(QWidget* editor);

protected:
    void updateGeometries() override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    // Typing a character starts an edit, or does nothing; it never jumps to
    // a cell that starts with it.
    void keyboardSearch(const QString&) override {}

private:
    // The moves of the arrow keys and their neighbours, which Shift extends.
    static std::optional<CursorAction> MoveOfKey(int key);
    void ExtendSelectionTo(const QModelIndex& cell);

    int first_;
    int last_;
    int bottomMargin_ = 0;
    SelectionAnchor& anchor_;
};
