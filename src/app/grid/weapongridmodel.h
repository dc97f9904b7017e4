#pragma once

// The open document as a table for the grid of all weapons: one row per line
// in file order, one column per field. Nothing is copied: every cell is read
// from the document's line when a view asks for it, and the model follows the
// document's announcements so that views show every change at once. Edits go
// back to the document through the grid window, which owns its rules.

#include "weapondocument.h"

#include <QAbstractTableModel>
#include <functional>

class WeaponGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // Called with a cell's new value, given by an editor: the line index, the
    // field and the value as the record controls give one.
    using CellCommit =
        std::function<void(int line, weapondata::Field field, const weapondata::FieldValue& value)>;

    // Listens to the document; reads it, and never changes it.
    WeaponGridModel(weapondata::WeaponDocument& document, CellCommit commit,
                    QObject* parent = nullptr);
    ~WeaponGridModel() override;

    static weapondata::Field FieldOfColumn(int column) {
        return static_cast<weapondata::Field>(column + 1);
    }
    static int ColumnOf(weapondata::Field field) { return field - 1; }

    // Whether a change of these columns in many rows may move rows in a view
    // or hide them: then the change is told as a new layout, which a sorting
    // view handles in one pass, else as changed data, which costs a view
    // nothing but a repaint.
    void SetRowsMayMove(std::function<bool(int firstColumn, int lastColumn)> rule) {
        rowsMayMove_ = std::move(rule);
    }

    // The bytes of a cell, a view into the document's line.
    std::string_view CellText(int row, int column) const;
    const std::string& Line(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Hands the value to the commit; the document's announcement then shows
    // it. A fire type comes as the index of its choice, every other value as
    // text.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    void Follow(const weapondata::DocumentChange& change);
    void FollowLines(std::span<const weapondata::LineChange> changes);
    void FollowManyLines(std::span<const weapondata::LineChange> changes);

    weapondata::WeaponDocument& document_;
    CellCommit commit_;
    std::function<bool(int firstColumn, int lastColumn)> rowsMayMove_;
    int listener_ = 0;
    // The rows the views were told of; the document's count once a change is
    // told.
    int rows_ = 0;
};

// The tool tip of a Flags cell: the flags that are set, by name.
QString FlagsDescription(std::string_view flags);
