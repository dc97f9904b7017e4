#pragma once

// Editing a cell of the grid of all weapons: a text cell takes typed and
// pasted characters by the rules of its field's box, the fire type is chosen
// from its list. Enter or leaving the cell hands the value to the model,
// Escape drops it.

#include "weaponrecord.h"

#include <QLineEdit>
#include <QStyledItemDelegate>
#include <optional>

class QKeyEvent;

// Whether a cell of this kind is typed into, by the box's character rules
// (decimal, whole-number and name fields, and Flags as a whole number); the
// others are chosen from a list or renamed.
bool IsTypedIntoCell(weapondata::ValueKind kind);

// A line edit that takes only what the field's box takes: typed characters
// by the table of value rules, pasted text as if it were typed, a "-" only in
// front of a decimal.
class FilteredCellEdit : public QLineEdit {
    Q_OBJECT

public:
    FilteredCellEdit(weapondata::ValueKind kind, QWidget* parent);

    // Whether typing this key into such a cell would put a character in it
    // (or is a key of the edit's own, such as Backspace).
    static bool TakesKey(weapondata::ValueKind kind, const QKeyEvent& event);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void InsertFiltered(const QString& text);

    weapondata::ValueKind kind_;
};

class CellDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The next editor of an identifier starts with this text instead of the
    // cell's: a refused identifier, to be corrected.
    void StartNextIdentifierWith(const QString& text) { nextIdentifier_ = text; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

private:
    mutable std::optional<QString> nextIdentifier_;
};
