#pragma once

// Editing a cell of the grid of all weapons: a text cell takes typed and
// pasted characters by the rules of its field's box, the fire type is chosen
// from its list. Enter or leaving the cell hands the value to the model,
// Escape drops it.

#include "weaponrecord.h"

#include <QLineEdit>
#include <QPointer>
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
    FilteredCellEdit(weapondata::Field field, QWidget* parent);

    // Why the text is no value of the cell's field, when it is not and is
    // not the value the cell held; empty when it may be written.
    QString Refusal() const;
    // The cell's value as the editor started with it.
    void SetCellValue(const QString& value) { cellValue_ = value; }

    // Whether typing this key into such a cell would put a character in it
    // (or is a key of the edit's own, such as Backspace).
    static bool TakesKey(weapondata::ValueKind kind, const QKeyEvent& event);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void InsertFiltered(const QString& text);

    weapondata::Field field_;
    weapondata::ValueKind kind_;
    QString cellValue_;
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
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    // A text that is no value of its field is not written: the editor keeps
    // it, marked, with the reason in its tool tip.
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

    // The editor open now; null for none.
    QWidget* OpenEditor() const { return open_; }

protected:
    // Enter, Tab and leaving the cell do not close an editor whose text is
    // no value of its field; Escape does, without writing.
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    mutable std::optional<QString> nextIdentifier_;
    mutable QPointer<QWidget> open_;
};
