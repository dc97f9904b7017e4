#include "lists/weaponrowswindow.h"

#include "kit/bytetext.h"
#include "kit/screenplacement.h"
#include "kit/textwidth.h"
#include "weaponrecord.h"

#include <QAbstractTableModel>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

namespace {

enum Column { WeaponColumn, LineColumn, FieldColumn, TextColumn, ColumnCount };

QString FieldName(int field) {
    if (field < 1 || field > weapondata::RecordFieldCount)
        return QString();
    return FromBytes(weapondata::FieldInfo(static_cast<weapondata::Field>(field)).name);
}

} // namespace

// The rows as the list shows them; the column of texts has the heading given.
class WeaponRowsModel : public QAbstractTableModel {
public:
    WeaponRowsModel(QString heading, QObject* parent)
        : QAbstractTableModel(parent)
        , heading_(std::move(heading)) {}

    const std::vector<WeaponRow>& Rows() const { return rows_; }

    void SetRows(std::vector<WeaponRow> rows) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }

    int columnCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : ColumnCount;
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount())
            return QVariant();
        const WeaponRow& row = rows_[static_cast<std::size_t>(index.row())];
        if (role == Qt::TextAlignmentRole && index.column() == LineColumn)
            return QVariant(Qt::AlignRight | Qt::AlignTop);
        if (role == Qt::TextAlignmentRole)
            return QVariant(Qt::AlignLeft | Qt::AlignTop);
        if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
            return QVariant();
        switch (index.column()) {
        case WeaponColumn:
            return FromBytes(row.identifier);
        case LineColumn:
            return row.line > 0 ? QVariant(row.line) : QVariant();
        case FieldColumn:
            return FieldName(row.field);
        case TextColumn:
            return row.text;
        default:
            return QVariant();
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return QVariant();
        switch (section) {
        case WeaponColumn:
            return QStringLiteral("Weapon");
        case LineColumn:
            return QStringLiteral("Line");
        case FieldColumn:
            return QStringLiteral("Field");
        case TextColumn:
            return heading_;
        default:
            return QVariant();
        }
    }

private:
    QString heading_;
    std::vector<WeaponRow> rows_;
};

namespace {

// Cells whose text wraps within the width of their column and that are as
// tall as their lines: a tree view alone asks for the height of one line.
class WrappingCells : public QStyledItemDelegate {
public:
    explicit WrappingCells(QTreeView* list)
        : QStyledItemDelegate(list)
        , list_(list) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The style wraps the text only within a valid rectangle.
        QStyleOptionViewItem cell = option;
        cell.rect = QRect(0, 0, list_->columnWidth(index.column()), 1);
        return QStyledItemDelegate::sizeHint(cell, index);
    }

private:
    QTreeView* list_;
};

// The widest of the texts, with the margins of a cell.
int ColumnWidth(const QTreeView& list, int column, const QStringList& texts) {
    const int margins =
        2 * (list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1);
    return std::max(list.header()->sectionSizeHint(column),
                    WidestTextWidth(list.fontMetrics(), texts) + margins);
}

// How many rows are worth showing at once before the list scrolls.
constexpr int RowsShownAtMost = 20;
// The width of the column of texts, in characters, before its lines wrap.
constexpr int TextCharacters = 64;

} // namespace

WeaponRowsWindow::WeaponRowsWindow(const Texts& texts, RowSource source, QWidget* parent)
    : QDialog(parent)
    , source_(std::move(source))
    , model_(new WeaponRowsModel(texts.heading, this))
    , list_(new QTreeView(this))
    , none_(new QLabel(texts.none, this)) {
    setWindowTitle(texts.title);
    setSizeGripEnabled(true);

    list_->setModel(model_);
    list_->setAccessibleName(texts.title);
    list_->setRootIsDecorated(false);
    list_->setItemsExpandable(false);
    list_->setAllColumnsShowFocus(true);
    list_->setAlternatingRowColors(true);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Long texts wrap within their column and take the lines they need.
    list_->setWordWrap(true);
    list_->setItemDelegate(new WrappingCells(list_));
    list_->setUniformRowHeights(false);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->header()->setStretchLastSection(true);
    list_->header()->setSectionsMovable(false);
    // Rows take their new heights when a column's width changes.
    connect(list_->header(), &QHeaderView::sectionResized, list_, &QTreeView::doItemsLayout);
    connect(list_, &QAbstractItemView::activated, this, [this](const QModelIndex& index) {
        if (!index.isValid())
            return;
        // A copy: showing the row may change the table, and the list with it.
        const WeaponRow chosen = model_->Rows()[static_cast<std::size_t>(index.row())];
        emit RowChosen(chosen);
    });

    none_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    none_->setWordWrap(true);
    none_->hide();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    close_ = buttons->button(QDialogButtonBox::Close);
    // Enter chooses a row, never the button.
    close_->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    if (!texts.about.isEmpty()) {
        auto* about = new QLabel(texts.about, this);
        about->setWordWrap(true);
        layout->addWidget(about);
    }
    layout->addWidget(list_, 1);
    layout->addWidget(none_, 1);
    layout->addWidget(buttons);
}

const std::vector<WeaponRow>& WeaponRowsWindow::Rows() const {
    return model_->Rows();
}

void WeaponRowsWindow::Refresh() {
    std::vector<WeaponRow> rows = source_();
    if (listed_ && rows == model_->Rows())
        return;
    listed_ = true;
    const int current = list_->currentIndex().row();
    const std::optional<WeaponRow> chosen =
        current >= 0 ? std::optional(model_->Rows()[static_cast<std::size_t>(current)])
                     : std::nullopt;
    model_->SetRows(std::move(rows));
    FitColumns();

    const bool empty = model_->Rows().empty();
    list_->setVisible(!empty);
    none_->setVisible(empty);
    if (empty)
        return;
    const auto& listed = model_->Rows();
    const auto again = chosen ? std::find(listed.begin(), listed.end(), *chosen) : listed.end();
    const int row = again != listed.end()
                        ? static_cast<int>(again - listed.begin())
                        : std::clamp(current, 0, static_cast<int>(listed.size()) - 1);
    list_->setCurrentIndex(model_->index(row, WeaponColumn));
    list_->scrollTo(list_->currentIndex());
}

void WeaponRowsWindow::FitColumns() {
    QStringList identifiers;
    QStringList lines;
    QStringList fields;
    bool anyLine = false;
    for (const WeaponRow& row : model_->Rows()) {
        identifiers << FromBytes(row.identifier);
        lines << QString::number(row.line);
        fields << FieldName(row.field);
        anyLine = anyLine || row.line > 0;
    }
    list_->setColumnWidth(WeaponColumn, ColumnWidth(*list_, WeaponColumn, identifiers));
    list_->setColumnWidth(LineColumn, ColumnWidth(*list_, LineColumn, lines));
    list_->setColumnWidth(FieldColumn, ColumnWidth(*list_, FieldColumn, fields));
    // A list that names no line has no column for it.
    list_->setColumnHidden(LineColumn, !anyLine);
}

void WeaponRowsWindow::Open() {
    Refresh();
    if (!placed_) {
        FitToScreen();
        placed_ = true;
    }
    show();
    raise();
    activateWindow();
    (list_->isVisibleTo(this) ? static_cast<QWidget*>(list_) : close_)->setFocus();
}

void WeaponRowsWindow::FitToScreen() {
    // As wide as the columns with a text column of a comfortable measure, as
    // tall as the rows that are worth showing at once.
    const QFontMetrics metrics = list_->fontMetrics();
    int columns = list_->frameWidth() * 2 +
                  list_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list_) +
                  TextCharacters * metrics.averageCharWidth();
    for (const int column : {WeaponColumn, LineColumn, FieldColumn}) {
        if (!list_->isColumnHidden(column))
            columns += list_->columnWidth(column);
    }
    const int textWidth = TextCharacters * metrics.averageCharWidth();
    int rows = list_->header()->sizeHint().height() + list_->frameWidth() * 2;
    int shown = 0;
    for (const WeaponRow& row : model_->Rows()) {
        if (++shown > RowsShownAtMost)
            break;
        const int lines = 1 + metrics.horizontalAdvance(row.text) / std::max(1, textWidth);
        rows += lines * metrics.lineSpacing() + 4;
    }
    const QSize chrome = sizeHint() - list_->sizeHint();
    const QRect room = RoomForContents(*this);
    const QSize wanted(columns + chrome.width(),
                       std::max(rows, 6 * metrics.lineSpacing()) + chrome.height());
    resize(room.isEmpty() ? wanted : wanted.boundedTo(room.size()));

    // Beside the parent where the screen has room, to its right or else to
    // its left; otherwise as near as the screen allows.
    const QScreen* screen = this->screen();
    const QWidget* beside = parentWidget();
    if (!screen || !beside)
        return;
    const QRect available = screen->availableGeometry();
    const QRect parentFrame = beside->frameGeometry();
    QRect framed = QRect(QPoint(), size()).marginsAdded(WindowFrame(*this));
    framed.moveTopLeft(QPoint(parentFrame.right() + 1, parentFrame.top()));
    if (framed.right() > available.right())
        framed.moveRight(parentFrame.left() - 1);
    move(WhollyVisiblePlace(framed, available));
}
