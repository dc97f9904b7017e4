#include "grid/weapongridorder.h"

#include "textorder.h"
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

void WeaponGridOrder::SetFilterText(const std::string& text) {
    std::vector<std::string> words;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t blank = text.find(' ', start);
        const std::size_t end = blank == std::string::npos ? text.size() : blank;
        if (end > start)
            words.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    if (words == words_)
        return;
    words_ = std::move(words);
    // Every row filtered and sorted anew in one pass: rows that come back
    // one by one would each move the ones after them.
    HoldKeys(sortColumn());
    invalidate();
    rowCount();
    DropKeys();
}

void WeaponGridOrder::sort(int column, Qt::SortOrder order) {
    if (column == sortColumn() && order == sortOrder())
        return;
    HoldKeys(column);
    QSortFilterProxyModel::sort(column, order);
    DropKeys();
}

bool WeaponGridOrder::RowsMayMove(int firstColumn, int lastColumn) const {
    return !words_.empty() || (sortColumn() >= firstColumn && sortColumn() <= lastColumn);
}

bool WeaponGridOrder::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
    if (words_.empty())
        return true;
    // A word has no blank, so it is part of the line only within one cell.
    const std::string& line = model_->Line(sourceRow);
    for (const std::string& word : words_) {
        if (!ContainsFolded(line, word))
            return false;
    }
    return true;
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
