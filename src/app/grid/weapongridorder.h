#pragma once

// The order and the filter of the grid of all weapons: a view of the model's
// rows, sorted by one column and keeping only the rows that pass the filter.
// It changes only what the view shows, never the file's order.

#include "cellorder.h"
#include "rowfilter.h"

#include <QSortFilterProxyModel>
#include <string>
#include <vector>

class WeaponGridModel;

class WeaponGridOrder : public QSortFilterProxyModel {
    Q_OBJECT

public:
    explicit WeaponGridOrder(WeaponGridModel* model, QObject* parent = nullptr);

    // Keeps the rows that pass the filter the text writes (weapondata::
    // RowFilter); an empty text keeps every row. Returns the terms the filter
    // cannot read.
    std::vector<weapondata::FilterProblem> SetFilterText(const std::string& text);

    // Sorts by the column as weapondata::SortsBefore orders its cells; rows
    // whose cells sort alike keep the file's order. Column -1 is the file's
    // order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // Whether new values in these columns may move rows or hide them: they
    // are the sort column, or the view is filtered.
    bool RowsMayMove(int firstColumn, int lastColumn) const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    // The keys of the whole sort column, while every row is sorted at once;
    // single rows that change are placed by keys read on the spot.
    void HoldKeys(int column);
    void DropKeys();
    weapondata::CellSortKey KeyOf(int sourceRow) const;

    WeaponGridModel* model_;
    weapondata::RowFilter filter_;
    std::vector<weapondata::CellSortKey> keys_;
};
