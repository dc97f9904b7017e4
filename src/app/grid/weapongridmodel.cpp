/*
 * A table model over the document's weapon lines: each row is one record line and each column one
 * field, read on demand as a token of that line. Edits typed into a cell are not written here but
 * handed to the commit callback, and the document's answer comes back through the listener set in
 * the constructor. Follow keeps rows_ in step and tells the views in the cheapest form that stays
 * correct: a reset, one inserted or removed row, ranges of changed rows, or a layout change when
 * rowsMayMove_ says the changed columns could reorder a sorted view.
 */
#include "grid/weapongridmodel.h"

#include "kit/bytetext.h"
#include "kit/fieldtooltip.h"
#include "tokenizer.h"

#include <QStringList>
#include <algorithm>
#include <array>

using namespace weapondata;

namespace {

// Up to this many lines replaced at once are told one by one; more are told
// at once.
constexpr std::size_t LinesToldOneByOne = 64;

// The fields of a record line, as views.
std::array<std::string_view, RecordFieldCount> FieldsOf(std::string_view line) {
    std::array<std::string_view, RecordFieldCount> fields{};
    std::size_t field = 0;
    // Fields the line lacks stay empty views, and tokens past RecordFieldCount are counted but
    // dropped, so a short or long line still yields a full array.
    ForEachToken(line, [&](std::string_view token) {
        if (field < fields.size())
            fields[field] = token;
        ++field;
    });
    return fields;
}

// Flags count as numbers here, so they are right-aligned like decimals and integers.
bool IsNumberKind(ValueKind kind) {
    return kind == ValueKind::Decimal || kind == ValueKind::Integer || kind == ValueKind::Flags;
}

} // namespace

// Unreadable flags give a fixed text; otherwise each known bit that is set is named in FlagBits
// order, then any bits outside KnownFlagBits are shown together as one number, and a value of zero
// gives "No flags set".
QString FlagsDescription(std::string_view flags) {
    const std::optional<std::uint32_t> bits = FlagsValueOf(flags);
    if (!bits)
        return QStringLiteral("Flags that the editor cannot read");
    QStringList names;
    for (const FlagBit& flag : FlagBits) {
        if (*bits & static_cast<std::uint32_t>(flag.value))
            names << FromBytes(flag.name);
    }
    if (const std::uint32_t others = *bits & ~KnownFlagBits)
        names << QStringLiteral("other bits %1").arg(others);
    return names.isEmpty() ? QStringLiteral("No flags set") : names.join(QStringLiteral(", "));
}

WeaponGridModel::WeaponGridModel(WeaponDocument& document, CellCommit commit, QObject* parent)
    : QAbstractTableModel(parent)
    , document_(document)
    , commit_(std::move(commit))
    , rows_(document.WeaponLines().Count()) {
    listener_ = document_.AddListener([this](const DocumentChange& change) { Follow(change); });
}

WeaponGridModel::~WeaponGridModel() {
    document_.RemoveListener(listener_);
}

const std::string& WeaponGridModel::Line(int row) const {
    // No bounds check here: callers keep row within the document's weapon lines.
    return document_.WeaponLines()[row];
}

std::string_view WeaponGridModel::CellText(int row, int column) const {
    return TokenView(Line(row), FieldOfColumn(column));
}

int WeaponGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int WeaponGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : RecordFieldCount;
}

QVariant WeaponGridModel::data(const QModelIndex& index, int role) const {
    // Rows past the count the views were told give nothing.
    if (!index.isValid() || index.row() >= rows_)
        return {};
    const RecordField& field = FieldInfo(FieldOfColumn(index.column()));
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return FromBytes(CellText(index.row(), index.column()));
    case Qt::ToolTipRole:
        if (field.kind == ValueKind::Flags)
            return FlagsDescription(CellText(index.row(), index.column()));
        break;
    case Qt::TextAlignmentRole:
        // Numbers line up by their last digit, as in a spreadsheet.
        if (IsNumberKind(field.kind))
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        break;
    default:
        break;
    }
    return {};
}

QVariant WeaponGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= RecordFieldCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    const RecordField& field = FieldInfo(FieldOfColumn(section));
    switch (role) {
    case Qt::DisplayRole:
        return FromBytes(field.name);
    case Qt::ToolTipRole:
        return FieldToolTip(field);
    // A header's first click sorts ascending.
    case Qt::InitialSortOrderRole:
        return Qt::AscendingOrder;
    default:
        break;
    }
    return {};
}

Qt::ItemFlags WeaponGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Every valid cell is editable; whether a value is accepted is decided by the commit, not by
    // the model.
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

bool WeaponGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || index.row() >= rows_)
        return false;
    const Field field = FieldOfColumn(index.column());
    // An integer for FireType is a choice from its list, passed on as FireTypeChosen; any other
    // text goes as bytes.
    if (field == FireType && value.typeId() == QMetaType::Int) {
        commit_(index.row(), field, FireTypeChosen{value.toInt()});
    } else if (field == Identifier) {
        // As Rename takes a typed identifier: only ASCII passes its rule, and
        // a refused text comes back as it was typed.
        const QByteArray typed = value.toString().toUtf8();
        commit_(index.row(), field,
                std::string(typed.constData(), static_cast<std::size_t>(typed.size())));
    } else {
        commit_(index.row(), field, ToBytes(value.toString()));
    }
    // True once the commit has run, whatever it decided; a change in the document reaches the
    // views through Follow.
    return true;
}

void WeaponGridModel::Follow(const DocumentChange& change) {
    switch (change.kind) {
    case DocumentChange::Kind::Reset:
        beginResetModel();
        rows_ = document_.WeaponLines().Count();
        endResetModel();
        break;
    case DocumentChange::Kind::Lines:
        FollowLines(change.lines);
        break;
    // A new file name or modified state leaves every cell as it was.
    case DocumentChange::Kind::FileName:
    case DocumentChange::Kind::Modified:
        break;
    }
}

void WeaponGridModel::FollowLines(std::span<const LineChange> changes) {
    const auto structural = std::count_if(changes.begin(), changes.end(), [](const LineChange& c) {
        return c.kind != LineChange::Kind::Replaced;
    });
    // The document is told of in its state after the whole edit: rows added
    // or removed are told one at a time only when there is one.
    if (structural > 1 || (structural == 1 && changes.size() > 1)) {
        beginResetModel();
        rows_ = document_.WeaponLines().Count();
        endResetModel();
        return;
    }
    if (structural == 1) {
        const LineChange& change = changes.front();
        if (change.kind == LineChange::Kind::Inserted) {
            // change.index is the row at which the line was inserted or from which it was removed.
            beginInsertRows(QModelIndex(), change.index, change.index);
            ++rows_;
            endInsertRows();
        } else {
            beginRemoveRows(QModelIndex(), change.index, change.index);
            --rows_;
            endRemoveRows();
        }
        return;
    }
    // More than 64 replaced lines are told as one bounding rectangle rather than range by range.
    if (changes.size() > LinesToldOneByOne) {
        FollowManyLines(changes);
        return;
    }
    std::vector<int> rows;
    rows.reserve(changes.size());
    for (const LineChange& change : changes)
        rows.push_back(change.index);
    std::sort(rows.begin(), rows.end());
    // Runs of neighbouring rows as one range each.
    for (std::size_t first = 0; first < rows.size();) {
        std::size_t last = first;
        // Rows 3, 4, 5 and 9 give the ranges 3 to 5 and 9 to 9; the "<=" also merges a row listed
        // twice.
        while (last + 1 < rows.size() && rows[last + 1] <= rows[last] + 1)
            ++last;
        emit dataChanged(index(rows[first], 0), index(rows[last], RecordFieldCount - 1));
        first = last + 1;
    }
}

void WeaponGridModel::FollowManyLines(std::span<const LineChange> changes) {
    // The bounds start beyond every row and column, so the first changed line and field set them.
    int firstRow = rows_;
    int lastRow = -1;
    int firstColumn = RecordFieldCount;
    int lastColumn = -1;
    for (const LineChange& change : changes) {
        firstRow = std::min(firstRow, change.index);
        lastRow = std::max(lastRow, change.index);
        const auto before = FieldsOf(change.before);
        const auto after = FieldsOf(change.after);
        for (int column = 0; column < RecordFieldCount; ++column) {
            if (before[static_cast<std::size_t>(column)] !=
                after[static_cast<std::size_t>(column)]) {
                firstColumn = std::min(firstColumn, column);
                lastColumn = std::max(lastColumn, column);
            }
        }
    }
    // No field differs in any line: nothing is told.
    if (lastColumn < 0)
        return;
    // A layout change instead of dataChanged when the callback says rows may move for these
    // columns; with no callback set, dataChanged is always used.
    if (rowsMayMove_ && rowsMayMove_(firstColumn, lastColumn)) {
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    } else {
        // One rectangle over every changed row and column, which also covers unchanged cells
        // inside it.
        emit dataChanged(index(firstRow, firstColumn), index(lastRow, lastColumn));
    }
}
