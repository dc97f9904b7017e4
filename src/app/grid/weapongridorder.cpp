#include "grid/weapongridorder.h"

#include "grid/weapongridmodel.h"

using namespace weapondata;

WeaponGridOrder::WeaponGridOrder(WeaponGridModel* model, QObject* parent)
    : QSortFilterProxyModel(parent)
    , model_(model) {
    setSourceModel(model);
    model->SetRowsMayMove(
        [this](int firstColumn, int lastColumn) { return RowsMayMove(firstColumn, lastColumn); });
    // A change of many lines comes as a new layout, after which every row is
    // sorted again: with the keys read once, before, and dropped after. The
    // proxy's own handlers are connected first, so the rows are in place
    // when the keys go.
    connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this,
            [this] { HoldKeys(sortColumn()); });
    connect(model, &QAbstractItemModel::layoutChanged, this, [this] {
        rowCount(); // a mapping made lazily is made now, with the keys
        DropKeys();
    });
}

std::vector<FilterProblem> WeaponGridOrder::SetFilterText(const std::string& text) {
    RowFilter filter(text);
    std::vector<FilterProblem> problems = filter.Problems();
    if (filter == filter_)
        return problems;
    filter_ = std::move(filter);
    // Every row filtered and sorted anew in one pass: rows that come back
    // one by one would each move the ones after them.
    HoldKeys(sortColumn());
    invalidate();
    rowCount();
    DropKeys();
    return problems;
}

void WeaponGridOrder::sort(int column, Qt::SortOrder order) {
    if (column == sortColumn() && order == sortOrder())
        return;
    HoldKeys(column);
    QSortFilterProxyModel::sort(column, order);
    DropKeys();
}

bool WeaponGridOrder::RowsMayMove(int firstColumn, int lastColumn) const {
    return !filter_.KeepsAll() || (sortColumn() >= firstColumn && sortColumn() <= lastColumn);
}

bool WeaponGridOrder::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
    return filter_.Accepts(model_->Line(sourceRow));
}

CellSortKey WeaponGridOrder::KeyOf(int sourceRow) const {
    if (!keys_.empty())
        return keys_[static_cast<std::size_t>(sourceRow)];
    const int column = sortColumn();
    return SortKeyOf(FieldInfo(WeaponGridModel::FieldOfColumn(column)),
                     model_->CellText(sourceRow, column));
}

bool WeaponGridOrder::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const CellSortKey a = KeyOf(left.row());
    const CellSortKey b = KeyOf(right.row());
    // Descending, the base class asks whether right comes before left; so
    // ties, which keep the file's order, are told by the rows the other way.
    if (sortOrder() == Qt::DescendingOrder) {
        if (SortsBefore(b, a, true))
            return true;
        if (SortsBefore(a, b, true))
            return false;
        return right.row() < left.row();
    }
    if (SortsBefore(a, b, false))
        return true;
    if (SortsBefore(b, a, false))
        return false;
    return left.row() < right.row();
}

void WeaponGridOrder::HoldKeys(int column) {
    keys_.clear();
    if (column < 0)
        return;
    const RecordField& field = FieldInfo(WeaponGridModel::FieldOfColumn(column));
    const int rows = model_->rowCount();
    keys_.reserve(static_cast<std::size_t>(rows));
    for (int row = 0; row < rows; ++row)
        keys_.push_back(SortKeyOf(field, model_->CellText(row, column)));
}

void WeaponGridOrder::DropKeys() {
    keys_.clear();
    keys_.shrink_to_fit();
}
